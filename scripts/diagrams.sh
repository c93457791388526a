#!/usr/bin/env bash
# Makes the README's sequence diagrams anew from the programs' own traces. Each diagram
# follows a line
#   <!-- diagram: PROGRAM --session "STEPS" -->
# and is replaced by what `PROGRAM --trace=mermaid --session "STEPS"` tells.
# Usage: scripts/diagrams.sh [BUILD DIR]   (default: build/release)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
readme=$top/README.md
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

n=0
while IFS= read -r line; do
    if [[ $line =~ ^'<!-- diagram: '(Gableton[0-9])' --session "'([^\"]*)'" -->'$ ]]; then
        n=$((n + 1))
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
            XDG_RUNTIME_DIR="$scratch/runtime" \
            "$build/${BASH_REMATCH[1]}" --trace=mermaid --session "${BASH_REMATCH[2]}" \
            2>"$scratch/$n.mmd" >/dev/null
        echo "README.md: ${BASH_REMATCH[1]} --session \"${BASH_REMATCH[2]}\""
    fi
done <"$readme"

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
    { print }' "$readme" >"$scratch/README.md"
cp "$scratch/README.md" "$readme"
