#!/usr/bin/env bash
# The exercises of docs/exercises/: each a task with its acceptance tests and one solution,
# as a patch against this tree.
#
#   scripts/exercises.sh test NAME     builds this tree with NAME's acceptance tests and runs
#                                      them with the whole suite: "solved", or what still fails
#   scripts/exercises.sh apply NAME    puts NAME's solution in this working tree
#   scripts/exercises.sh reset         puts the tree back exactly as it was before apply:
#                                      changes staged or not, and new files, as they were
#   scripts/exercises.sh restore       back from your own attempt to the tree as last
#                                      committed; the attempt is kept in git's stash
#   scripts/exercises.sh count [NAME]  what each solution touches in each program: files, and
#                                      the functions it adds or changes
#   scripts/exercises.sh ci [--suite-passed] [NAME...]
#                                      in this tree's build: every acceptance test fails as
#                                      the tree is; then each solution alone, applied, makes
#                                      its acceptance tests pass and the suite but its desktop
#                                      tests stay green; then the tree is reset
#                                      (--suite-passed: the suite has just passed here)
#   scripts/exercises.sh save NAME     writes the working tree's changes as NAME's solution
#
# NAME is a folder of docs/exercises/ such as 01-surveyor. Builds go to build/release, as
# `make test`'s and with its compiler launcher; EXERCISE_JOBS sets how many compile at once.
set -euo pipefail
shopt -s inherit_errexit # a failure inside $(...) ends the script too
top=$(cd "$(dirname "$0")/.." && pwd)
exercises=$top/docs/exercises
build=$top/build/release

names() {
    if [ $# -gt 0 ]; then printf '%s\n' "$@"; return; fi
    for folder in "$exercises"/*/; do
        [ -f "$folder/solution.patch" ] && basename "$folder"
    done
}

exercise_of() {
    [ -d "$exercises/$1" ] && compgen -G "$exercises/$1/*Test.cpp" >/dev/null || {
        echo "exercises.sh: no exercise $1 (the exercises: $(names | tr '\n' ' '))" >&2
        exit 2
    }
}

patch_of() {
    local patch=$exercises/$1/solution.patch
    [ -f "$patch" ] || { echo "exercises.sh: no solution for $1 ($patch)" >&2; exit 2; }
    echo "$patch"
}

# Outside any repository, so git apply takes the patch's paths as they are.
apply_in() {
    (cd "$1" && GIT_CEILING_DIRECTORIES=$(dirname "$1") git apply --whitespace=nowarn "${@:2}")
}

# The build compiles as `make test` left it: a launcher other than the one it was configured
# with would change every compile command, and ninja would compile everything again. A build
# not made yet goes through ccache when it is there, in ccache's own cache.
ccache_setup() {
    local cache=$build/CMakeCache.txt launcher
    if [ -f "$cache" ]; then
        launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$cache")
        if [ -n "$launcher" ]; then export CMAKE_CXX_COMPILER_LAUNCHER=$launcher; else unset CMAKE_CXX_COMPILER_LAUNCHER; fi
    elif command -v ccache >/dev/null; then
        export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
    fi
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top}
    export CCACHE_NOHASHDIR=true
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros} # the tests' precompiled header
}

# What the tool is doing, as it goes, on standard error; its findings go to standard output.
say() {
    echo "exercises.sh: $*" >&2
}

# Builds the tree as configured, telling where and, once done, how much it built and how long
# it took (ninja's last "[N/M]", M the steps that were to do).
build_tree() { # LOG
    local started=$SECONDS steps
    say "building ${build#"$top"/} ($(jobs) at once)"
    (cd "$top" && cmake --build --preset release -j"$(jobs)" >"$1" 2>&1) || return 1
    steps=$(sed -nE 's|^\[[0-9]+/([0-9]+)\] .*|\1|p' "$1" | tail -n 1)
    say "built ${steps:-nothing new} step$([ "${steps:-0}" = 1 ] || echo s) in $((SECONDS - started)) s"
}

jobs() {
    local cores
    cores=$(nproc)
    echo "${EXERCISE_JOBS:-$((cores < 6 ? cores : 6))}"
}

# The build with these exercises' acceptance tests in it (none: the suite alone).
configure() {
    (cd "$top" && cmake --preset release -DGABLETON_EXERCISES="$1" >"$2" 2>&1)
}

# The build's words when it fails: the compiler's and the linker's errors, first ones first.
build_errors() {
    grep -E 'error:|undefined reference|Error [0-9]|CMake Error' "$1" | awk '!seen[$0]++' | head -n "${2:-8}" |
        sed "s|$top/||g; s|\.\./\.\./||g; s/^/    /"
}

# What the acceptance tests that failed said, a line each, with the programs that said it:
# each failure's last line is the test's own words (the tests end every check with one line
# for the learner).
acceptance_words() {
    local test program
    for test in "$@"; do
        program=Gableton${test##*_Gableton}
        { "$build/tests/$test" "$build/$program" --gtest_brief=1 2>&1 || true; } |
            awk -v program="$program" '
                function said() { if (failure && last != "") { gsub(program, "the program", last); print program "\t" last } }
                / Failure$/ { said(); failure = 1; last = ""; next }
                /^\[  FAILED  \]|^\[==========\]|^\[  PASSED  \]/ { said(); failure = 0; last = ""; next }
                failure && NF { last = $0 }
                END { said() }'
    done | awk -F'\t' '!(($2) in by) { order[++n] = $2 } !seen[$0]++ { by[$2] = by[$2] (by[$2] == "" ? "" : ", ") $1 }
                       END { for (i = 1; i <= n && i <= 30; i++) print "    " by[order[i]] ": " order[i] }'
}

# Runs the suite of the build as it is; prints the failed tests' names, a line each.
failed_tests() {
    local log=$1
    shift
    (cd "$top" && ctest --preset release "$@" >"$log" 2>&1) || true
    sed -n '/^The following tests FAILED:/,$p' "$log" | sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) .*/\1/p'
}

test_exercise() {
    local name=$1 log failed acceptance=() others=() test started
    exercise_of "$name"
    ccache_setup
    log=$(mktemp -d)
    # Put the build back to the suite alone, whatever happens.
    trap "configure '' '$log/unconfigure' || true; rm -rf '$log'" EXIT
    say "configuring ${build#"$top"/} with $name's acceptance tests"
    if ! configure "$name" "$log/configure"; then
        echo "not yet: cmake cannot configure the tree:"
        build_errors "$log/configure"
        exit 1
    fi
    if ! build_tree "$log/build"; then
        echo "not yet: the tree does not build; the first errors:"
        build_errors "$log/build"
        exit 1
    fi
    started=$SECONDS
    say "running the suite with $name's acceptance tests: $(cd "$top" && ctest --preset release -N |
        sed -n 's/^Total Tests: //p') tests"
    failed=$(failed_tests "$log/ctest")
    say "ran in $((SECONDS - started)) s"
    if [ -z "$failed" ]; then
        if ! grep -q '^100% tests passed, 0 tests failed' "$log/ctest"; then
            echo "exercises.sh: ctest did not run the suite:" >&2
            tail -n 5 "$log/ctest" >&2
            exit 2
        fi
        echo "solved"
        return
    fi
    for test in $failed; do
        case "$test" in
            Exercise[0-9]*) acceptance+=("$test") ;;
            *) others+=("$test") ;;
        esac
    done
    if [ ${#acceptance[@]} -gt 0 ]; then
        echo "not yet: what the task asks and the programs do not do yet:"
        acceptance_words "${acceptance[@]}"
    fi
    if [ ${#others[@]} -gt 0 ]; then
        echo "not yet: tests of the suite that fail now: ${others[*]}"
        echo "    (ctest --preset release -R '^($(IFS='|'; echo "${others[*]}"))\$' --output-on-failure tells why)"
    fi
    exit 1
}

# Where apply keeps the tree as it was: this work tree's own refs, which no other work tree
# of the repository shares, each a tree object: the index and the working files.
before_index=refs/worktree/exercises/before-index
before_files=refs/worktree/exercises/before-files
before_head=refs/worktree/exercises/before-head

applied() {
    git -C "$top" rev-parse -q --verify "$before_files" >/dev/null
}

# The working files as a tree, new files included (not those git ignores), through an index
# of its own, so the real one is left as it is.
files_tree() {
    local index
    index=$(mktemp)
    rm -f "$index"
    (cd "$top" && GIT_INDEX_FILE=$index git read-tree HEAD && GIT_INDEX_FILE=$index git add -A . &&
        GIT_INDEX_FILE=$index git write-tree)
    rm -f "$index"
}

apply_here() {
    local patch
    exercise_of "$1"
    patch=$(patch_of "$1")
    if applied; then
        echo "exercises.sh: a solution is applied already; scripts/exercises.sh reset first" >&2
        exit 1
    fi
    (cd "$top" &&
        git update-ref "$before_head" HEAD &&
        git update-ref "$before_index" "$(git write-tree)" &&
        git update-ref "$before_files" "$(files_tree)")
    # The change in the working files only, as a learner's own would be: nothing staged.
    if ! (cd "$top" && git apply --whitespace=nowarn "$patch" 2>/dev/null); then
        echo "The solution does not apply cleanly to this tree; applying it with conflict marks." >&2
        if ! (cd "$top" && git apply -3 --whitespace=nowarn "$patch"); then
            echo "exercises.sh: see the conflicts above; scripts/exercises.sh reset undoes it" >&2
            exit 1
        fi
        (cd "$top" && git read-tree "$(git rev-parse "$before_index")")
    fi
    echo "applied $1; scripts/exercises.sh reset puts the tree back as it was"
}

reset_here() {
    local index now then file
    if ! applied; then
        echo "exercises.sh: no solution applied (by scripts/exercises.sh apply): nothing to reset" >&2
        exit 1
    fi
    cd "$top"
    if [ "$(git rev-parse HEAD)" != "$(git rev-parse "$before_head")" ]; then
        echo "exercises.sh: HEAD moved since apply; the files and index are put back on top of it" >&2
    fi
    # Files there now that were not then go; then the files and the index as they were.
    now=$(mktemp) then=$(mktemp) index=$(mktemp)
    git ls-files -z --cached --others --exclude-standard | sort -z > "$now"
    git ls-tree -z -r --name-only "$before_files" | sort -z > "$then"
    comm -z -23 "$now" "$then" | while IFS= read -r -d '' file; do
        rm -f -- "$file"
        rmdir -p --ignore-fail-on-non-empty -- "$(dirname -- "$file")" 2>/dev/null || true
    done
    # Only the files that differ are written again: one written anew, even to the same
    # bytes, would have the next build compile all that depends on it.
    rm -f "$index"
    GIT_INDEX_FILE=$index git read-tree "$before_files"
    GIT_INDEX_FILE=$index git update-index -q --refresh >/dev/null || true
    GIT_INDEX_FILE=$index git diff-files --name-only -z |
        GIT_INDEX_FILE=$index git checkout-index -f -z --stdin
    git read-tree "$before_index"
    git update-index -q --refresh >/dev/null || true
    rm -f "$now" "$then" "$index"
    git update-ref -d "$before_files" && git update-ref -d "$before_index" && git update-ref -d "$before_head"
    echo "the tree is as it was before apply"
}

# Back from one's own attempt to the tree as last committed: the attempt, staged changes,
# others and new files, is kept in git's stash first, and the stash entry named.
restore_here() {
    local kept
    if applied; then
        echo "exercises.sh: a solution is applied; scripts/exercises.sh reset puts the tree back" >&2
        exit 1
    fi
    cd "$top"
    if [ -z "$(git status --porcelain=v1 --untracked-files=all)" ]; then
        echo "nothing to keep: the tree is as last committed"
        return
    fi
    git stash push -q --include-untracked \
        -m "exercises.sh restore: an attempt on $(git rev-parse --abbrev-ref HEAD), $(date '+%F %R')"
    # Named in full: git stash reads a name of digits alone, as a short one can be, as the
    # number of an entry (stash@{4830917}).
    kept=$(git rev-parse stash@{0})
    echo "the tree is as last committed; your attempt is kept in the stash as stash@{0} (${kept:0:7}):"
    echo "    git stash apply --index $kept    brings it back as it was"
}

# The programs as CMakeLists.txt makes them, one "PROGRAM FOLDER SWITCH" a line: each links
# one scheme, made by add_scheme from its folder and switch.
programs() {
    awk '/^add_scheme\(/ { gsub(/[()]/, " "); scheme[$2] = $3 " " $4 }
         /^target_link_libraries\(/ { gsub(/[()]/, " "); if ($4 in scheme) print $2, scheme[$4] }' \
        "$1/CMakeLists.txt"
}

# The units every program compiles though a scheme's folder holds them:
# those add_scheme names by their path, not through ${scheme}; a stem a line.
shared_units() {
    awk '/^function\(add_scheme/ { on = 1; next } on && /^endfunction/ { on = 0 }
         on && $1 ~ /^[a-z]+\/[A-Za-z]+\.cpp$/ { sub(/\.cpp$/, "", $1); print $1 }' "$1/CMakeLists.txt"
}

# Whether one program compiles a file: a scheme's folder and its folder of trace/ are its
# program's alone, unless every program shares the unit; a header goes with its unit; the
# rest (the model, the rules, the window, the platform, the build) every program compiles.
compiled_by() {
    local file=$1 tree=$2 program stem=${1%.*} entry
    grep -qxF -- "$stem" <(shared_units "$tree") && return 0
    read -r program _ <<<"$(programs "$tree" | grep "^$3 ")"
    while read -r entry; do
        set -- $entry
        case "$file" in
            "$2"/* | trace/"$2"/*) [ "$1" = "$program" ]; return ;;
        esac
    done < <(programs "$tree")
    return 0
}

# One file as a program's compiler sees it: the other programs' switched parts taken out.
view_of() {
    local file=$1 own=$2 flags=() switch status=0
    [ -f "$file" ] || return 0
    case "$file" in *.h | *.cpp) ;; *) cat "$file"; return ;; esac
    for switch in $(programs "$top" | cut -d' ' -f3); do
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

# Which part of the tree a file belongs to.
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

# The tree a solution was made on, whatever the working tree holds now: the last commit, with
# each file the patch changes as it was when the patch was made (the patch names its blobs),
# and without the files it creates.
before_solution() { # PATCH DIR INDEX
    mkdir -p "$2"
    git -C "$top" archive HEAD | tar -x -C "$2"
    if (cd "$top" && git apply --build-fake-ancestor="$3" "$1" 2>/dev/null) && [ -s "$3" ]; then
        (cd "$top" && GIT_INDEX_FILE=$3 git checkout-index -a -f --prefix="$2/")
    fi
    apply_in "$2" --summary "$1" | sed -n 's/^ create mode [0-7]* //p' | while IFS= read -r file; do
        rm -f -- "$2/$file"
    done
}

# What one solution touches, a line each: "file PATH PART" for every file, then for each
# program "program PROGRAM PATH" for each file of its code whose view changes, and
# "function PROGRAM KEY new|changed|removed" for each function of it the change adds,
# changes or takes out.
touched() {
    local patch scratch before after file part program switch
    patch=$(patch_of "$1")
    scratch=$(mktemp -d)
    before=$scratch/before after=$scratch/after
    before_solution "$patch" "$before" "$scratch/index"
    cp -a "$before" "$after"
    apply_in "$after" "$patch" || {
        echo "exercises.sh: the solution of $1 does not apply to the tree it was made on" >&2
        exit 2
    }
    for file in $(apply_in "$top" --numstat "$patch" | cut -f3); do
        part=$(part_of "$file")
        echo "file $file $part"
        [ "$part" = program ] || continue
        while read -r program _ switch; do
            compiled_by "$file" "$after" "$program" || continue
            view_of "$before/$file" "$switch" > "$scratch/old"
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
    local name
    for name in $(names "$@"); do
        if [ "${RAW:-}" = 1 ]; then
            echo "== $name"
            touched "$name"
            continue
        fi
        touched "$name" | awk -v name="$name" -v programs="$(programs "$top" | cut -d' ' -f1)" '
            $1 == "file" { files[$3]++ }
            $1 == "program" { of[$2]++; list[$2] = list[$2] (list[$2] == "" ? "" : ", ") $3 }
            $1 == "function" { fns[$2, $4]++ }
            END { print name
                  n = split(programs, p, "\n")
                  for (i = 1; i <= n; i++)
                      printf "  %s: %d file%s, %d new and %d changed functions: %s\n", p[i], of[p[i]],
                             of[p[i]] == 1 ? "" : "s", fns[p[i], "new"], fns[p[i], "changed"],
                             list[p[i]] == "" ? "none" : list[p[i]]
                  printf "  tests and benchmarks: %d files; docs: %d; made again by the scripts: %d\n",
                         files["tests"], files["docs"], files["made"] }'
    done
}

save() {
    local patch=$exercises/$1/solution.patch
    exercise_of "$1"
    (cd "$top" && git add -N . && git diff --binary HEAD -- . ":(exclude)docs/exercises" > "$patch.new" &&
        git reset -q -- . && mv "$patch.new" "$patch")
    echo "wrote ${patch#"$top"/}"
}

# The labels of the tests a solution cannot change, as a ctest regular expression: the
# desktop tests, the web pages' tests, and the tools' own tests unless it changes a tool.
unchanged_labels() {
    if apply_in "$top" --numstat "$(patch_of "$1")" | cut -f3 |
        grep -qE '^(scripts/|tests/guide/|package(-lock)?\.json$)'; then
        echo '^(desktop|web)$'
    else
        echo '^(desktop|web|tool)$'
    fi
}

# The tests a build's ctest knows by a label.
tests_labelled() {
    (cd "$top" && ctest --preset release -N -L "$1") | sed -nE 's/^ *Test +#[0-9]+: ([^ ]+)$/\1/p'
}

# What the named tests printed, from a ctest log: from the first failure on, or else the
# last lines.
test_output() {
    local log=$1 test
    shift
    for test in "$@"; do
        echo "   -- $test:"
        awk -v test="$test" '
            $0 ~ "Test +#[0-9]+: " test " " { on = 1; next }
            on && (/^ *[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+:/ || /tests passed|tests failed/) { on = 0 }
            on' "$log" >"$log.$test"
        if grep -q 'Failure$\|^FAIL' "$log.$test"; then
            sed -n '/Failure$\|^FAIL/,$p' "$log.$test" | head -n 25
        else
            tail -n 25 "$log.$test"
        fi | sed 's/^/      /'
    done
}

ci() {
    local name log failed failing failures=() all=() test start still built tested
    ccache_setup
    log=$(mktemp -d)
    # The build left as the tree is, not as the last solution had it.
    trap "configure '' '$log/unconfigure' && (cd '$top' && cmake --build --preset release -j$(jobs) >'$log/rebuild' 2>&1) || true; rm -rf '$log'" EXIT
    if applied; then
        echo "exercises.sh: a solution is applied; scripts/exercises.sh reset first" >&2
        exit 1
    fi
    # What fails without any solution is the tree's own fault, told once and not again; after
    # a green `make test` (--suite-passed) nothing does, and the suite need not run again.
    local suite_passed=false
    if [ "${1:-}" = --suite-passed ]; then suite_passed=true; shift; fi
    mapfile -t all < <(names "$@")
    for name in "${all[@]}"; do exercise_of "$name"; done

    # On the tree as it is, every exercise's acceptance tests, built together, fail: no task
    # is done before its solution.
    start=$SECONDS
    configure "$(IFS=';'; echo "${all[*]}")" "$log/configure" || { cat "$log/configure"; exit 1; }
    if ! (cd "$top" && cmake --build --preset release -j"$(jobs)" >"$log/build" 2>&1); then
        echo "!! the tree as it is, with the acceptance tests, does not build:"
        build_errors "$log/build"
        exit 1
    fi
    failing=
    $suite_passed || failing=$(failed_tests "$log/base" -LE '^exercise$')
    [ -z "$failing" ] || echo "!! failing without any solution, and not counted below: $(tr '\n' ' ' <<<"$failing")"
    failed=$(failed_tests "$log/pristine" -L '^exercise$')
    for test in $(tests_labelled '^exercise$'); do
        grep -qxF "$test" <<<"$failed" || {
            echo "!! $test passes on the tree as it is, before any solution"
            failures+=("$test")
        }
    done
    echo "== every acceptance test fails on the tree as it is: $((SECONDS - start)) s"

    # Each solution alone, applied in this build and built incrementally: its acceptance tests
    # and the suite pass, all but the desktop tests, which try how the programs meet a desktop
    # (window managers, Wayland, Orca, screens), and the tools' own tests, which try the
    # tools on fixtures of their own: no solution changes either, unless it changes a tool;
    # `make test` has run them on the tree as it is. The random tests play a tenth of their
    # events, as under the sanitizers: `make test` has played them all.
    for name in "${all[@]}"; do
        start=$SECONDS
        echo "== $name"
        configure "$name" "$log/configure" || { cat "$log/configure"; failures+=("$name"); continue; }
        if ! apply_here "$name" >/dev/null; then
            failures+=("$name")
            reset_here >/dev/null 2>&1 || true
            continue
        fi
        built=$SECONDS tested=0
        if ! (cd "$top" && cmake --build --preset release -j"$(jobs)" >"$log/build" 2>&1); then
            built=$((SECONDS - built))
            echo "!! $name: the solution does not build:"
            build_errors "$log/build"
            failures+=("$name")
        else
            built=$((SECONDS - built)) tested=$SECONDS
            still=$(GABLETON_RANDOM_PERCENT=10 failed_tests "$log/solved" -LE "$(unchanged_labels "$name")" |
                grep -vxF -f <(echo "$failing") || true)
            tested=$((SECONDS - tested))
            if [ -n "$still" ]; then
                echo "!! $name: with the solution these fail: $(tr '\n' ' ' <<<"$still")"
                test_output "$log/solved" $still
                failures+=("$name")
            fi
        fi
        reset_here >/dev/null
        echo "   $name: $((SECONDS - start)) s (build $built s, tests $tested s)"
    done
    if [ ${#failures[@]} -gt 0 ]; then
        echo "exercises failing: $(printf '%s\n' "${failures[@]}" | awk '!seen[$0]++' | tr '\n' ' ')" >&2
        exit 1
    fi
    echo "every exercise: its acceptance tests fail as the tree is, and pass once solved," \
        "with the suite but its desktop tests"
}

case "${1:-}" in
    test) test_exercise "${2:?NAME}" ;;
    apply) apply_here "${2:?NAME}" ;;
    reset) reset_here ;;
    restore) restore_here ;;
    count) shift; count "$@" ;;
    ci) shift; ci "$@" ;;
    save) save "${2:?NAME}" ;;
    *) sed -n '2,23p' "$0" >&2; exit 2 ;;
esac
