#!/usr/bin/env bash
# Makes the guide's generated parts from the source, or with --check says which are stale:
#   docs/model/Gableton2/, Gableton1/, Gableton3/  each file that holds a visiting
#       scheme's switch, as that program's compiler sees it: its own switch defined, the
#       others' not (unifdef)
#   docs/images/classes-typed.svg, -single.svg, -variant.svg  the class diagrams (Graphviz dot)
#   README.md's places `path:line`  moved to the lines that hold their names
# --check also holds each diagram's classes and bases against the code, and says which of
# the README's places no longer hold their names.
# Usage: scripts/docs.sh [--check]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
check=false
[ "${1:-}" = --check ] && check=true

for tool in unifdef dot; do
    command -v "$tool" >/dev/null || { echo "docs.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

out=$top/docs
if $check; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

# Each program, its scheme's folder and its switch.
programs=("Gableton2 typed TYPED_VISITING" "Gableton1 single SINGLE_ENTRY_VISITING"
    "Gableton3 variant VARIANT_VISITING")
switches=$(for p in "${programs[@]}"; do set -- $p; echo "$3"; done)

# The programs' own sources that hold a switch; the tests' are left out.
switched=$(grep -rlE --include='*.h' --include='*.cpp' "$(paste -sd'|' <<<"$switches")" \
    house typed single variant window trace platform | sort)

rm -rf "$out/model"
for entry in "${programs[@]}"; do
    set -- $entry
    program=$1 own=$3
    flags=()
    for switch in $switches; do
        if [ "$switch" = "$own" ]; then flags+=("-D$switch"); else flags+=("-U$switch"); fi
    done
    for file in $switched; do
        mkdir -p "$out/model/$program/$(dirname "$file")"
        view=$out/model/$program/$file
        echo "// $file as $program's compiler sees it: made by scripts/docs.sh, do not edit." > "$view"
        # unifdef ends with 1 when it removed something, 2 when it could not.
        status=0
        unifdef -B "${flags[@]}" "$file" >> "$view" || status=$?
        [ $status -le 1 ] || { echo "docs.sh: unifdef failed on $file" >&2; exit 2; }
    done
done

mkdir -p "$out/images"
for scheme in typed single variant; do
    dot -Tsvg "docs/diagrams/$scheme.dot" -o "$out/images/classes-$scheme.svg"
done

# The README's places. A place is a backticked `path:line`, path with a slash or a dot. It
# is about the nearest backticked C++ name before it (`THouse`, `THouse::Accept`) in its
# table cell, or else in its bullet or paragraph; other places, paths and commands are
# skipped. That line of that file must hold the name as a whole word. Without --check, a
# place whose line does not moves to the nearest line that does: read the diff.
readme_places() { # per place: README line, path, line, name ("" when no name comes before)
    awk '
        /^```/ { fenced = !fenced; name = ""; next }
        fenced { next }
        /^[ \t]*$/ || /^(- |\* |#|[0-9]+\. )/ { name = "" }
        {
            row = $0 ~ /^\|/
            rest = $0
            while (match(rest, /`[^`]*`|\|/)) {
                token = substr(rest, RSTART, RLENGTH)
                rest = substr(rest, RSTART + RLENGTH)
                if (token == "|") {
                    if (row) name = ""
                    continue
                }
                span = substr(token, 2, length(token) - 2)
                if (span ~ /^[A-Za-z0-9_.\/-]+:[0-9]+$/ && span ~ /[.\/]/) {
                    colon = index(span, ":")
                    printf "%d\t%s\t%s\t%s\n", NR, substr(span, 1, colon - 1), substr(span, colon + 1), name
                } else if (span ~ /^[A-Za-z_~][A-Za-z0-9_:~]*$/) {
                    name = span
                }
            }
        }' README.md
}
stale=0
places=$(readme_places)
while IFS=$'\t' read -r at path line name; do
    [ -n "$at" ] || continue
    place="README.md:$at: \`$path:$line\`"
    if [ ! -f "$path" ]; then
        echo "$place: there is no $path" >&2
        stale=1
    elif [ -z "$name" ]; then
        echo "$place: no backticked name before it says what the line holds" >&2
        stale=1
    elif ! sed -n "${line}p" "$path" | grep -qwF -- "$name"; then
        nearest=$(grep -nwF -- "$name" "$path" | cut -d: -f1 |
            awk -v old="$line" '{ d = $1 > old ? $1 - old : old - $1 }
                                NR == 1 || d < best { best = d; at = $1 } END { print at }')
        if $check || [ -z "$nearest" ]; then
            echo "$place: line $line does not hold \`$name\`${nearest:+ (line $nearest does)}" >&2
            stale=1
        else
            sed -i "${at}s|\`${path//./\\.}:$line\`|\`$path:$nearest\`|" README.md
            echo "README.md:$at: $path:$line is now $path:$nearest, where \`$name\` is"
        fi
    fi
done <<<"$places"

$check || exit $stale

if ! diff -r "$top/docs/model" "$out/model" >/dev/null 2>&1; then
    diff -ru "$top/docs/model" "$out/model" | head -40 >&2 || true
    echo "docs/model is stale: run scripts/docs.sh" >&2
    stale=1
fi
for scheme in typed single variant; do
    if ! cmp -s "docs/images/classes-$scheme.svg" "$out/images/classes-$scheme.svg"; then
        echo "docs/images/classes-$scheme.svg is stale: run scripts/docs.sh" >&2
        stale=1
    fi
done

# Each diagram names exactly the classes of its scheme's pattern (the model as that program
# sees it, and the scheme's folder), each with the base the code gives it.
classes_of() { # files...: "NAME BASE" or "NAME -" per class defined
    sed -nE 's/^class (T[A-Za-z]+)( : public (T[A-Za-z]+))?$/\1 \3/p' "$@" |
        awk '{ print $1, ($2 == "" ? "-" : $2) }' | sort
}
classes_drawn() { # dot file: the same from its nodes and its "derives from" edges
    local nodes bases
    nodes=$(sed -nE 's/^ *(T[A-Za-z]+) \[label=.*/\1/p' "$1" | sort)
    bases=$(sed -nE 's/^ *(T[A-Za-z]+) -> (T[A-Za-z]+) \[arrowhead=onormal\];/\1 \2/p' "$1")
    for node in $nodes; do
        base=$(awk -v n="$node" '$1 == n { print $2 }' <<<"$bases")
        echo "$node ${base:--}"
    done | sort
}
for entry in "${programs[@]}"; do
    set -- $entry
    program=$1 scheme=$2
    in_code=$(classes_of "$out/model/$program/house/uHouse.h" $scheme/*.h)
    drawn=$(classes_drawn "docs/diagrams/$scheme.dot")
    if [ "$in_code" != "$drawn" ]; then
        echo "docs/diagrams/$scheme.dot does not draw $program's classes as the code has them:" >&2
        diff <(echo "$in_code") <(echo "$drawn") | sed 's/^</  in the code:/; s/^>/  in the diagram:/' | grep '^ ' >&2
        stale=1
    fi
done
exit $stale
