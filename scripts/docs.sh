#!/usr/bin/env bash
# The guide's generated parts and its claims about the code.
#   scripts/docs.sh              draws docs/images/classes-typed.svg, -single.svg and
#                                -variant.svg from docs/diagrams/ (Graphviz dot)
#   scripts/docs.sh --views DIR  writes each program's view of each file that holds a
#                                visiting scheme's switch, its own switch defined and the
#                                others' not (unifdef), as DIR/Gableton2/house/uHouse.h and
#                                so on; the build does this into its own folder
#   scripts/docs.sh --check      says what no longer holds: a name cited in a file that the
#                                file lacks, a file named that does not exist, a place given
#                                by line, a class drawn that the code lacks or with another
#                                base, a picture that is not what its source draws
# A citation is a backticked name, or a list of them joined by ", ", " and " or " or ",
# then " in ", " of " or " (", then a backticked file: `THouse::Accept` in
# `house/uHouse.cpp`. Lines are never cited, so an edit that moves code fails nothing here.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

mode=draw
case "${1:-}" in
    --check) mode=check ;;
    --views) mode=views; views=${2:?"usage: scripts/docs.sh --views DIR"} ;;
    "") ;;
    *) echo "usage: scripts/docs.sh [--check | --views DIR]" >&2; exit 2 ;;
esac

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "docs.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
    done
}

# Each program, its scheme's folder and its switch.
programs=("Gableton2 typed TYPED_VISITING" "Gableton1 single SINGLE_ENTRY_VISITING"
    "Gableton3 variant VARIANT_VISITING")
switches=$(for p in "${programs[@]}"; do set -- $p; echo "$3"; done)

# The programs' own sources that hold a switch; the tests' are left out.
switched_sources() {
    local folders=() folder
    for folder in house typed single variant rules watch trace window platform; do
        [ -d "$folder" ] && folders+=("$folder")
    done
    grep -rlE --include='*.h' --include='*.cpp' "$(paste -sd'|' <<<"$switches")" \
        "${folders[@]}" | sort
}

write_views() { # DIR
    local out=$1 entry program own switch file view status flags
    need unifdef
    rm -rf "$out"
    for entry in "${programs[@]}"; do
        set -- $entry
        program=$1 own=$3
        flags=()
        for switch in $switches; do
            if [ "$switch" = "$own" ]; then flags+=("-D$switch"); else flags+=("-U$switch"); fi
        done
        for file in $(switched_sources); do
            mkdir -p "$out/$program/$(dirname "$file")"
            view=$out/$program/$file
            echo "// $file as $program's compiler sees it: made by scripts/docs.sh, do not edit." > "$view"
            # unifdef ends with 1 when it removed something, 2 when it could not.
            status=0
            unifdef -B "${flags[@]}" "$file" >> "$view" || status=$?
            [ $status -le 1 ] || { echo "docs.sh: unifdef failed on $file" >&2; exit 2; }
        done
    done
}

draw_pictures() { # DIR
    need dot
    mkdir -p "$1"
    for scheme in typed single variant; do
        dot -Tsvg "docs/diagrams/$scheme.dot" -o "$1/classes-$scheme.svg"
    done
}

case $mode in
    views) write_views "$views"; exit 0 ;;
    draw) draw_pictures docs/images; exit 0 ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stale=0

# The guide's pages: the README and docs/, but the exercises, which are checked by building
# their solutions.
pages=$( { echo README.md; find docs -name '*.md' -not -path 'docs/exercises/*'; } | sort)

# Per page, outside fenced blocks, one line per backticked file named:
#   page, file, the names cited in it (space-separated, "" when none).
# A paragraph is read as one, so a citation may run over a line break.
references() { # page
    awk '
        /^```/ { fenced = !fenced; print ""; next }
        fenced { print ""; next }
        { print }' "$1" |
    awk -v page="$1" 'BEGIN { RS = "" }
        {
            text = $0
            gsub(/[ \t\n]+/, " ", text)
            names = ""; pending = ""; gap = ""
            while (match(text, /`[^`]*`/)) {
                gap = substr(text, 1, RSTART - 1)
                span = substr(text, RSTART + 1, RLENGTH - 2)
                text = substr(text, RSTART + RLENGTH)
                if (span ~ /^[A-Za-z_~][A-Za-z0-9_~]*(::[A-Za-z_~][A-Za-z0-9_~]*|::operator\(\))*$/) {
                    # A name continues a list only across a joining word.
                    if (pending != "" && gap ~ /^(, | and |, and | or )$/) pending = pending " " span
                    else pending = span
                    continue
                }
                if (span ~ /^[a-z][A-Za-z0-9_.-]*(\/[A-Za-z0-9_.-]+)+$/ && span ~ /\.[a-z]+$/) {
                    cited = (pending != "" && gap ~ /^(,)? ?(in|of|\() ?$/) ? pending : ""
                    printf "%s\t%s\t%s\n", page, span, cited
                } else if (span ~ /^[A-Za-z0-9_.\/-]+\.[a-z]+:[0-9]+$/) {
                    printf "%s\t%s\tLINE\n", page, span
                }
                pending = ""
            }
        }'
}

# Whether a file holds a name: A::B written so in a source, or, in a header, a class A
# defined and B a word in it; a plain name as a whole word.
holds() { # file name
    local file=$1 name=$2
    if [[ $name == *::* ]]; then
        grep -qF -- "$name" "$file" && return 0
        [[ $file == *.h ]] || return 1
        local owner=${name%::*} member=${name##*::}
        owner=${owner##*::}
        member=${member%"()"}
        grep -qE "^(class|struct) $owner\b" "$file" && grep -qw -- "$member" "$file"
    else
        grep -qw -- "$name" "$file"
    fi
}

for page in $pages; do
    while IFS=$'\t' read -r where file names; do
        [ -n "$where" ] || continue
        if [ "$names" = LINE ]; then
            echo "$where: \`$file\` gives a place by line; cite the name and the file instead" >&2
            stale=1
        elif [ ! -f "$file" ]; then
            echo "$where: \`$file\` does not exist" >&2
            stale=1
        else
            for name in $names; do
                holds "$file" "$name" || {
                    echo "$where: \`$name\` is cited in \`$file\`, which does not hold it" >&2
                    stale=1
                }
            done
        fi
    done < <(references "$page")
done

# Each link to a page or a file of the tree leads to one, and to a heading there if it
# names one (as a code host makes the heading's anchor: small letters, no punctuation, a
# dash for each space).
anchors_of() { # page
    awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ /, ""); print }' "$1" |
        tr 'A-Z' 'a-z' | sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}
for page in $pages; do
    { grep -oE '\]\([^)[:space:]]+\)' "$page" || true; } | sed -E 's/^\]\((.*)\)$/\1/' | sort -u |
    while read -r link; do
        case $link in http://* | https://* | mailto:*) continue ;; esac
        target=${link%%#*} heading=
        [[ $link == *#* ]] && heading=${link#*#}
        if [ -z "$target" ]; then target=$page; else target=$(dirname "$page")/$target; fi
        if [ ! -e "$target" ]; then
            echo "$page: the link ($link) leads to no file" >&2
            echo 1 >"$scratch/links"
        elif [ -n "$heading" ] && ! anchors_of "$target" | grep -qxF -- "$heading"; then
            echo "$page: the link ($link) names no heading of $target" >&2
            echo 1 >"$scratch/links"
        fi
    done
done
[ -f "$scratch/links" ] && stale=1

draw_pictures "$scratch/images"
for scheme in typed single variant; do
    if ! cmp -s "docs/images/classes-$scheme.svg" "$scratch/images/classes-$scheme.svg"; then
        echo "docs/images/classes-$scheme.svg is not what docs/diagrams/$scheme.dot draws: run scripts/docs.sh" >&2
        stale=1
    fi
done

# Each class a diagram draws is a class of its scheme's pattern (the model as that program
# sees it, and the scheme's folder), with the base the code gives it. A class the code has
# and the diagram leaves out is no fault: the picture may be behind a learner's new visitor.
classes_of() { # files...: "NAME BASE" or "NAME -" per class defined
    sed -nE 's/^class (T[A-Za-z]+)( final)?( : public (T[A-Za-z]+))?$/\1 \4/p' "$@" |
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
write_views "$scratch/model"
for entry in "${programs[@]}"; do
    set -- $entry
    program=$1 scheme=$2
    in_code=$(classes_of "$scratch/model/$program/house/uHouse.h" $scheme/*.h)
    drawn=$(classes_drawn "docs/diagrams/$scheme.dot")
    missing=$(comm -13 <(echo "$in_code") <(echo "$drawn"))
    if [ -n "$missing" ]; then
        echo "docs/diagrams/$scheme.dot draws what $program's code does not have:" >&2
        while read -r class base; do
            have=$(awk -v c="$class" '$1 == c { print $2 }' <<<"$in_code")
            if [ -z "$have" ]; then
                echo "  $class: no such class" >&2
            else
                echo "  $class: drawn with the base ${base/#-/none}, the code gives it ${have/#-/none}" >&2
            fi
        done <<<"$missing"
        stale=1
    fi
done
exit $stale
