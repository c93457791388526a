#!/usr/bin/env bash
# Makes the guide's sequence diagrams anew from the programs' own traces, in the README and
# every page under docs/. Each diagram follows a line
#   <!-- diagram: PROGRAM --session "STEPS" -->
# and is replaced by what `PROGRAM --trace=mermaid --session "STEPS"` tells.
# Usage: scripts/diagrams.sh [BUILD DIR]   (default: build/release)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

remake() { # page
    local page=$1 n=0 line
    rm -f "$scratch"/*.mmd
    while IFS= read -r line; do
        if [[ $line =~ ^'<!-- diagram: '(Gableton[0-9])' --session "'([^\"]*)'" -->'$ ]]; then
            n=$((n + 1))
            env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
                XDG_RUNTIME_DIR="$scratch/runtime" \
                "$build/${BASH_REMATCH[1]}" --trace=mermaid --session "${BASH_REMATCH[2]}" \
                2>"$scratch/$n.mmd" >/dev/null
            echo "${page#"$top"/}: ${BASH_REMATCH[1]} --session \"${BASH_REMATCH[2]}\""
        fi
    done <"$page"
    [ $n -gt 0 ] || return 0

    # Each marker keeps its line; the fenced block after it is the new diagram.
    awk -v scratch="$scratch" '
        skipping && /^```$/ { skipping = 0; next }
        skipping { next }
        /^<!-- diagram: / {
            print; n++
            print "```mermaid"
            while ((getline line < (scratch "/" n ".mmd")) > 0) print line
            print "```"
            getline opening
            if (opening != "```mermaid") { print opening } else { skipping = 1 }
            next
        }
        { print }' "$page" >"$scratch/page.md"
    cp "$scratch/page.md" "$page"
}

remake "$top/README.md"
while IFS= read -r page; do
    remake "$page"
done < <(find "$top/docs" -name '*.md' | sort)
