#!/usr/bin/env bash
# Makes the guide's generated parts from the source, or with --check says which are stale:
#   docs/model/Gableton2/, Gableton1/, Gableton3/  each file that holds a visiting
#       scheme's switch, as that program's compiler sees it: its own switch defined, the
#       others' not (unifdef)
#   docs/images/classes-typed.svg, -single.svg, -variant.svg  the class diagrams (Graphviz dot)
# --check also holds each diagram's classes and bases against the code.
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

$check || exit 0

stale=0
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
