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
shopt -s inherit_errexit # a failure inside $(...) ends the script too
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
    # Only the top of a work tree: a scratch copy under build/ is inside one, but ignored there.
    if [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$1" ]; then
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

# The programs as CMakeLists.txt makes them, one "PROGRAM FOLDER TRACE_UNIT SWITCH" a line:
# each links one scheme, made by add_scheme from its folder, trace unit and switch.
programs() {
    awk '/^add_scheme\(/ { gsub(/[()]/, " "); scheme[$2] = $3 " " $4 " " $5 }
         /^target_link_libraries\(/ { gsub(/[()]/, " "); if ($4 in scheme) print $2, scheme[$4] }' \
        "$1/CMakeLists.txt"
}

# The units every program compiles though a scheme's folder holds them (typed/uDrawSteps):
# those add_scheme names by their path, not through ${scheme}; a stem a line.
shared_units() {
    awk '/^function\(add_scheme/ { on = 1; next } on && /^endfunction/ { on = 0 }
         on && $1 ~ /^[a-z]+\/[A-Za-z]+\.cpp$/ { sub(/\.cpp$/, "", $1); print $1 }' "$1/CMakeLists.txt"
}

# Whether one program compiles a file: a scheme's folder and trace unit are its program's
# alone, unless every program shares the unit; a header goes with its unit; the rest (the
# model, the window, the platform, the build) every program compiles.
compiled_by() {
    local file=$1 tree=$2 program folder trace stem=${1%.*} entry
    grep -qxF -- "$stem" <(shared_units "$tree") && return 0
    read -r program folder trace _ <<<"$(programs "$tree" | grep "^$3 ")"
    while read -r entry; do
        set -- $entry
        if [ "${file%%/*}" = "$2" ] || [ "$stem" = "trace/${3%.cpp}" ]; then
            [ "$1" = "$program" ]
            return
        fi
    done < <(programs "$tree")
    return 0
}

# One file as a program's compiler sees it: the other programs' switched parts taken out.
view_of() {
    local file=$1 own=$2 flags=() switch status=0
    [ -f "$file" ] || return 0
    case "$file" in *.h | *.cpp) ;; *) cat "$file"; return ;; esac
    for switch in $(programs "$top" | cut -d' ' -f4); do
        if [ "$switch" = "$own" ]; then flags+=("-D$switch"); else flags+=("-U$switch"); fi
    done
    unifdef "${flags[@]}" "$file" || status=$?
    [ $status -le 1 ] || { echo "exercises.sh: unifdef failed on $file" >&2; exit 2; }
}

# The functions a file defines or declares, one "key<TAB>start<TAB>end" a line (ctags,
# C++). The key is the function's class, name and parameter types, so overloads count
# apart and a declaration and its definition once. Lambdas are no functions here, nor
# prototypes outside a class: those are a function's own declaration, counted with its
# definition, or calls in a concept's requires-expression that ctags takes for them.
functions_in() {
    [ -s "$1" ] || return 0
    ctags --language-force=C++ --kinds-C++=fp --fields=+neSK -x \
        --_xformat='%K	%{scope}	%N	%{signature}	%n	%{end}' -o - "$1" 2>/dev/null |
        sed -E 's/__anon[0-9a-f]+/(anonymous)/g' |
        awk -F'\t' '$3 ~ /^\(anonymous\)/ || ($1 == "prototype" && $2 == "") { next }
            { sig = $4; sub(/\)[^)]*$/, "", sig); sub(/^\(/, "", sig)
              n = split(sig, params, ","); types = ""
              for (i = 1; i <= n; i++) {
                  p = params[i]; sub(/=.*/, "", p); gsub(/^ +| +$/, "", p)
                  if (p ~ /[ *&][A-Za-z_][A-Za-z_0-9]*$/) sub(/[A-Za-z_][A-Za-z_0-9]*$/, "", p)
                  gsub(/ /, "", p); types = types (i > 1 ? "," : "") p }
              name = ($2 == "" ? "" : $2 "::") $3; gsub(/ /, "", name)
              print name "(" types ")" "\t" $5 "\t" ($6 == "" ? $5 : $6) }'
}

# Which part of the tree a file belongs to, as the README counts them.
part_of() {
    case "$1" in
        tests/* | bench/*) echo tests ;;
        # by scripts/docs.sh and scripts/screenshots.sh; of the README, an exercise changes
        # only the line numbers of its places
        docs/model/* | docs/images/* | README.md) echo made ;;
        docs/*) echo docs ;;
        *) echo program ;;
    esac
}

# What one solution touches, a line each: "file PATH PART" for every file, then for each
# program "program PROGRAM PATH" for each file of its code whose view changes, and
# "function PROGRAM KEY new|changed|removed" for each function of it the change adds,
# changes or takes out.
touched() {
    local patch scratch after file part program switch
    patch=$(patch_of "$1")
    scratch=$(mktemp -d)
    after=$scratch/after
    copy_tree "$top" "$after"
    apply_in "$after" "$patch"
    for file in $(apply_in "$top" --numstat "$patch" | cut -f3); do
        part=$(part_of "$file")
        echo "file $file $part"
        [ "$part" = program ] || continue
        while read -r program _ _ switch; do
            compiled_by "$file" "$after" "$program" || continue
            view_of "$top/$file" "$switch" > "$scratch/old"
            view_of "$after/$file" "$switch" > "$scratch/new"
            cmp -s "$scratch/old" "$scratch/new" && continue
            echo "program $program $file"
            { functions_in "$scratch/old" | sed 's/^/old\t/'
              functions_in "$scratch/new" | sed 's/^/new\t/'; } > "$scratch/functions"
            # A function is changed when its text is, wherever diff would align the lines.
            awk -F'\t' -v program="$program" '
                FILENAME ~ /old$/ { old[FNR] = $0; next }
                FILENAME ~ /new$/ { new[FNR] = $0; next }
                { side = $1; fn = $2
                  for (i = $3; i <= $4; i++) text[side, fn] = text[side, fn] (side == "old" ? old[i] : new[i]) "\n"
                  if (side == "old") had[fn] = 1; else has[fn] = 1 }
                END { for (fn in has) if (!(fn in had)) print "function", program, fn, "new"
                      for (fn in has) if ((fn in had) && text["old", fn] != text["new", fn])
                          print "function", program, fn, "changed"
                      for (fn in had) if (!(fn in has)) print "function", program, fn, "removed" }' \
                "$scratch/old" "$scratch/new" "$scratch/functions"
        done < <(programs "$after")
    done | awk '!seen[$0]++'
    rm -rf "$scratch"
}

count() {
    local readme=false name heading rule program
    if [ "${1:-}" = --readme ]; then readme=true; shift; fi
    if $readme; then
        heading="| exercise | files of the programs |" rule="|---|---|"
        for program in $(programs "$top" | cut -d' ' -f1); do
            heading+=" in \`$program\` |" rule+="---|"
        done
        echo "$heading files of the tests | of the diagrams | made again by the scripts |"
        echo "$rule---|---|---|"
    fi
    for name in $(names "$@"); do
        if $readme; then
            touched "$name" | awk -v name="$name" -v programs="$(programs "$top" | cut -d' ' -f1)" '
                $1 == "file" { files[$3]++ }
                $1 == "program" { of[$2]++ }
                $1 == "function" { fns[$2, $4]++ }
                END { n = split(programs, p, "\n"); row = sprintf("| `%s` | %d |", name, files["program"])
                      for (i = 1; i <= n; i++)
                          row = row sprintf(" %d file%s; %d new, %d changed functions |", of[p[i]],
                                            of[p[i]] == 1 ? "" : "s", fns[p[i], "new"], fns[p[i], "changed"])
                      printf "%s %d | %d | %d |\n", row, files["tests"], files["docs"], files["made"] }'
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
    if [ "$1" = check ] && [ -f "$top/$applied_mark" ]; then
        echo "this tree has the solution of $(cat "$top/$applied_mark") applied: nothing to count"
        exit 77
    fi
    now=$(count --readme)
    if [ "$1" = check ]; then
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
