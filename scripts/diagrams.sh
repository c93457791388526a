#!/usr/bin/env bash
# Makes the guide's sequence diagrams and quoted outputs anew from the programs themselves, in
# the README and every page under docs/. Each diagram follows a line
#   <!-- diagram: PROGRAM --session "STEPS" -->
# and is replaced by what `PROGRAM --trace=mermaid --session "STEPS"` tells. Each quoted
# output follows a line
#   <!-- output: PROGRAM ARGUMENTS -->
# and is replaced by what the program prints, standard output then standard error; a block
# that quotes parts only, between "..." lines, keeps its parts, each as many lines as it has,
# from where the program prints its first line (a part whose first line it no longer prints
# is left for a person to mend: DiagramsTest says where).
# Usage: scripts/diagrams.sh [BUILD DIR]   (default: build/release)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/release}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

# The program unseen, as the tests run it.
run() { # PROGRAM ARGUMENTS...
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
        "$build/$@"
}

remake() { # page
    local page=$1 n=0 line program words
    rm -f "$scratch"/*.out
    while IFS= read -r line; do
        if [[ $line =~ ^'<!-- diagram: '(Gableton[0-9])' --session "'([^\"]*)'" -->'$ ]]; then
            n=$((n + 1))
            run "${BASH_REMATCH[1]}" --trace=mermaid --session "${BASH_REMATCH[2]}" \
                2>"$scratch/$n.out" >/dev/null || true
            echo "${page#"$top"/}: ${BASH_REMATCH[1]} --session \"${BASH_REMATCH[2]}\""
        elif [[ $line =~ ^' '*'<!-- output: '(Gableton[0-9])' '(.*)' -->'$ ]]; then
            n=$((n + 1))
            program=${BASH_REMATCH[1]}
            # The arguments as a shell would split them, quotes and all, without running them.
            mapfile -d '' words < <(xargs printf '%s\0' <<<"${BASH_REMATCH[2]}")
            { run "$program" "${words[@]}" 2>"$scratch/$n.err" || true; } >"$scratch/$n.out"
            cat "$scratch/$n.err" >>"$scratch/$n.out"
            echo "${page#"$top"/}: $program ${BASH_REMATCH[2]}"
        fi
    done <"$page"
    [ $n -gt 0 ] || return 0

    # Each marker keeps its line; the fenced block after it is made anew, at the fence's
    # indentation.
    awk -v scratch="$scratch" '
        function show(line) { print (line == "" ? "" : indent line) }
        function read(n,    line, file) {
            file = scratch "/" n ".out"; lines = 0
            while ((getline line < file) > 0) out[++lines] = line
            close(file)
        }
        # The parts of a block, each from where its first line is printed, after the last.
        function remade(    i, j, k, from, length_) {
            from = 1
            for (i = 1; i <= kept; i++) {
                if (block[i] ~ /^ *\.\.\.$/) { show(block[i]); continue }
                for (length_ = 0; i + length_ <= kept && block[i + length_] !~ /^ *\.\.\.$/; ) length_++
                for (k = from; k <= lines && out[k] != block[i]; k++) ;
                for (j = 0; j < length_; j++) show(k + length_ - 1 <= lines ? out[k + j] : block[i + j])
                if (k + length_ - 1 <= lines) from = k + length_
                i += length_ - 1
            }
        }
        inblock && $0 == indent "```" {
            read(n)
            if (parts) remade(); else for (i = 1; i <= lines; i++) show(out[i])
            print; inblock = 0; next
        }
        inblock {
            line = $0; if (index(line, indent) == 1) line = substr(line, length(indent) + 1)
            block[++kept] = line; if (line ~ /^ *\.\.\.$/) parts = 1; next
        }
        /^ *<!-- (diagram|output): / {
            print; n++
            if ((getline opening) <= 0) next
            print opening
            if (match(opening, /^ *```/)) {
                indent = opening; sub(/```.*/, "", indent)
                inblock = 1; kept = 0; parts = 0
            }
            next
        }
        { print }' "$page" >"$scratch/page.md"
    cp "$scratch/page.md" "$page"
}

remake "$top/README.md"
while IFS= read -r page; do
    remake "$page"
done < <(find "$top/docs" -name '*.md' | sort)
