#!/usr/bin/env bash
# The exercises of docs/exercises/, each with its solution as a patch against this tree.
#
#   scripts/exercises.sh check [NAME...]  each solution applied to a scratch copy of the tree,
#                                         built and put through the whole release suite
#   scripts/exercises.sh count [NAME...]  what each solution touches: files, and functions
#                                         new and changed; --readme: the README's table of it,
#                                         --readme-check: fails when the README's differs,
#                                         --readme-write: puts it in the README
#   scripts/exercises.sh apply NAME       applies a solution to this working tree (3-way, so a
#                                         patch that no longer applies leaves conflict marks)
#   scripts/exercises.sh save NAME        writes the working tree's changes as NAME's solution
#                                         (new files included); then `git stash` or
#                                         `git checkout . && git clean -fd` to put the tree back
#
# NAME is a folder of docs/exercises/ such as 01-surveyor; no NAME means all of them.
# check builds through ccache when it is there: the scratch copies live under build/, and
# CCACHE_BASEDIR and CCACHE_NOHASHDIR let them reuse the main build's objects.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exercises=$top/docs/exercises

names() {
    if [ $# -gt 0 ]; then printf '%s\n' "$@"; return; fi
    for folder in "$exercises"/*/; do
        [ -f "$folder/solution.patch" ] && basename "$folder"
    done
}

patch_of() {
    local patch=$exercises/$1/solution.patch
    [ -f "$patch" ] || { echo "exercises.sh: no solution for $1 ($patch)" >&2; exit 2; }
    echo "$patch"
}

# A copy of the working tree as it is, committed or not, without builds and git's own files.
copy_tree() {
    mkdir -p "$2"
    if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$1" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$2")
    else
        tar -C "$1" --exclude=./build --exclude=./.git -cf - . | tar -C "$2" -xf -
    fi
}

# Marks a scratch copy as one with a solution applied: its counts have no base to count from.
applied_mark=build/exercise-applied

# Outside any repository, so git apply takes the patch's paths as they are.
apply_in() {
    (cd "$1" && GIT_CEILING_DIRECTORIES=$(dirname "$1") git apply --whitespace=nowarn "${@:2}")
}

ccache_setup() {
    command -v ccache >/dev/null || return 0
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
    export CCACHE_NOHASHDIR=true
    export CCACHE_DIR=${CCACHE_DIR:-$top/build/ccache}
}

check() {
    ccache_setup
    local failed=() name scratch jobs
    jobs=$(nproc)
    for name in $(names "$@"); do
        echo "== $name: apply, build, test"
        scratch=$top/build/exercises/$name
        rm -rf "$scratch"
        copy_tree "$top" "$scratch"
        if ! apply_in "$scratch" "$(patch_of "$name")"; then
            echo "!! $name: the solution no longer applies" >&2
            failed+=("$name")
            continue
        fi
        mkdir -p "$scratch/build" && echo "$name" > "$scratch/$applied_mark"
        if ! (cd "$scratch" && cmake --preset release >/dev/null &&
              cmake --build --preset release && ctest --preset release -j"$jobs"); then
            echo "!! $name: the solution does not build or pass" >&2
            failed+=("$name")
            continue
        fi
        rm -rf "$scratch"
    done
    if [ ${#failed[@]} -gt 0 ]; then
        echo "exercises failing: ${failed[*]}" >&2
        exit 1
    fi
    echo "every exercise's solution applies, builds and passes"
}

# The functions a file defines, one "name start end" a line (ctags, C++).
functions_in() {
    [ -f "$1" ] || return 0
    ctags --language-force=C++ --kinds-C++=fp --fields=+ne -x --_xformat='%{scope}::%N %n %{end}' \
        -o - "$1" 2>/dev/null | sed -E 's/__anon[0-9a-f]+::/(anonymous)::/g' |
        awk '$1 !~ /__anon/ { print $1, $2, ($3 == "" ? $2 : $3) }' # lambdas are no functions here
}

# The lines a patch changes in one file: "old N" for each line taken out, "new N" for each put in.
changed_lines() {
    awk -v file="$2" '
        /^diff --git / { on = ($3 == "a/" file || $4 == "b/" file); next }
        !on { next }
        /^@@/ { split($2, o, ","); split($3, n, ","); old = -o[1]; new = n[1]; next }
        /^(---|\+\+\+) / { next }
        /^-/ { print "old", old++; next }
        /^\+/ { print "new", new++; next }
        /^ / { old++; new++ }' "$1"
}

# Which part of the tree a file belongs to, as the README counts them.
part_of() {
    case "$1" in
        tests/* | bench/*) echo tests ;;
        # by scripts/docs.sh and scripts/screenshots.sh; of the README, an exercise changes
        # only the line numbers of its places
        docs/model/* | docs/images/* | README.md) echo made ;;
        docs/* | README.md) echo docs ;;
        *) echo program ;;
    esac
}

# What one solution touches, a line each: "file PATH PART", then "function NAME new|changed"
# for each function of the programs' code (not the tests') it adds or changes. A function
# is named by its class and name, so its declaration and its definition count once.
touched() {
    local patch before after file
    patch=$(patch_of "$1")
    before=$(mktemp -d)
    after=$(mktemp -d)
    copy_tree "$top" "$after"
    apply_in "$after" "$patch"
    for file in $(apply_in "$top" --numstat "$patch" | cut -f3); do
        echo "file $file $(part_of "$file")"
        [ "$(part_of "$file")" = program ] || continue
        changed_lines "$patch" "$file" > "$before/lines"
        { [ -f "$top/$file" ] && functions_in "$top/$file" | sed 's/^/old /'
          functions_in "$after/$file" | sed 's/^/new /'; } > "$before/functions"
        awk 'NR == FNR { kind[NR] = $1; line[NR] = $2; lines = NR; next }
             { side = $1; fn = $2; start = $3; end = $4
               if (side == "old") had[fn] = 1; else has[fn] = 1
               for (i = 1; i <= lines; i++)
                   if (kind[i] == side && line[i] >= start && line[i] <= end) touched[fn] = 1 }
             END { for (fn in has) if (!(fn in had)) print "function", fn, "new"
                   for (fn in touched) if ((fn in had) && (fn in has)) print "function", fn, "changed"
                   for (fn in had) if (!(fn in has)) print "function", fn, "removed" }' \
            "$before/lines" "$before/functions"
    done | sort -u
    rm -rf "$before" "$after"
}

count() {
    local readme=false name
    if [ "${1:-}" = --readme ]; then readme=true; shift; fi
    $readme && { echo "| exercise | files of the programs | new functions | changed functions | files of the tests | of the diagrams | made again by the scripts |"
                 echo "|---|---|---|---|---|---|---|"; }
    for name in $(names "$@"); do
        if $readme; then
            touched "$name" | awk -v name="$name" '
                $1 == "file" { files[$3]++ }
                $1 == "function" { fns[$3]++ }
                END { printf "| `%s` | %d | %d | %d | %d | %d | %d |\n", name, files["program"], fns["new"], fns["changed"], files["tests"], files["docs"], files["made"] }'
        else
            echo "== $name"
            touched "$name"
        fi
    done
}

apply_here() {
    (cd "$top" && git apply -3 --whitespace=nowarn "$(patch_of "$1")")
}

save() {
    local patch=$exercises/$1/solution.patch
    mkdir -p "$(dirname "$patch")"
    (cd "$top" && git add -N . && git diff --binary HEAD -- . ":(exclude)docs/exercises" > "$patch.new" &&
        git reset -q -- . && mv "$patch.new" "$patch")
    echo "wrote ${patch#"$top"/}"
}

# The README holds the table between two marks; --readme-check fails when it differs from
# what the patches touch now, and --readme-write puts the table there.
readme_table() {
    sed -n '/^<!-- exercise counts: scripts\/exercises.sh count --readme-write -->$/,/^<!-- end of exercise counts -->$/p' \
        "$top/README.md" | sed '1d;$d'
}

# A learner follows the task's text, so every file its solution touches is named there: by
# its path, or, for what the scripts make again, by the script that makes it.
unnamed_files() {
    local name=$1 text file named
    text=$exercises/$name/README.md
    for file in $(apply_in "$top" --numstat "$(patch_of "$name")" | cut -f3); do
        case "$file" in
            docs/model/* | docs/images/*.svg) named=scripts/docs.sh ;;
            docs/images/*) named=scripts/screenshots.sh ;;
            *) named=$file ;;
        esac
        grep -qF -- "$named" "$text" || echo "$name: $file is touched but its text does not name ${named}"
    done
}

readme() {
    local now unnamed
    now=$(count --readme)
    if [ "$1" = check ]; then
        if [ -f "$top/$applied_mark" ]; then
            echo "this tree has the solution of $(cat "$top/$applied_mark") applied: nothing to count"
            exit 77
        fi
        unnamed=$(for name in $(names); do unnamed_files "$name"; done)
        if [ -n "$unnamed" ]; then
            echo "$unnamed" >&2
            exit 1
        fi
        if [ "$now" != "$(readme_table)" ]; then
            echo "the README's exercise counts are not what the patches touch; they should read:" >&2
            echo "$now" >&2
            echo "(scripts/exercises.sh count --readme-write puts them there)" >&2
            exit 1
        fi
        return
    fi
    NOW=$now awk '/^<!-- exercise counts: / { print; print ENVIRON["NOW"]; skip = 1; next }
                  /^<!-- end of exercise counts -->$/ { skip = 0 }
                  !skip' "$top/README.md" > "$top/README.md.new"
    mv "$top/README.md.new" "$top/README.md"
}

case "${1:-}" in
    check) shift; check "$@" ;;
    count) [ "${2:-}" = --readme-check ] && { readme check; exit 0; }
           [ "${2:-}" = --readme-write ] && { readme write; exit 0; }
           shift; count "$@" ;;
    apply) apply_here "${2:?NAME}" ;;
    save) save "${2:?NAME}" ;;
    *) sed -n '2,20p' "$0" >&2; exit 2 ;;
esac
