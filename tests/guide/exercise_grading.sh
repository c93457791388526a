#!/usr/bin/env bash
# scripts/exercises.sh test and ci as a learner and CI meet them, on a small CMake project of
# the same shape: a program, a test of its suite, and two exercises whose acceptance tests
# ask the program for an answer. 01-answer is fair; 02-given asks only for some answer, which
# the tree gives already, so its test passes before its solution as after.
#   - test says "solved" only when the acceptance tests and every other test of the suite
#     pass, and names the suite's tests that fail;
#   - test builds in the build `make test` made, compiling nothing again that is unchanged;
#   - ci refuses an exercise whose acceptance test passes before its solution.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/exercises.sh
tree=$(mktemp -d) logs=$(mktemp -d)
trap 'rm -rf "$tree" "$logs"' EXIT
cd "$tree"
# A learner's shell: no launcher asked for, ccache's cache its own.
unset CMAKE_CXX_COMPILER_LAUNCHER CCACHE_BASEDIR CCACHE_NOHASHDIR GABLETON_RANDOM_PERCENT
export CCACHE_DIR=$tree/ccache
mkdir -p scripts docs/exercises/01-answer docs/exercises/02-given tests
cp "$script" scripts/

cat > CMakePresets.json <<'JSON'
{"version": 6,
 "configurePresets": [{"name": "release", "generator": "Ninja", "binaryDir": "${sourceDir}/build/release",
                       "cacheVariables": {"CMAKE_BUILD_TYPE": "Release"}}],
 "buildPresets": [{"name": "release", "configurePreset": "release"}],
 "testPresets": [{"name": "release", "configurePreset": "release", "output": {"outputOnFailure": true}}]}
JSON
cat > CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Small LANGUAGES CXX)
enable_testing()
add_executable(Gableton2 answer.cpp)
# The suite: the program runs, and the tree holds no file named broken.
add_test(NAME Runs COMMAND Gableton2)
add_test(NAME NothingBroken COMMAND test ! -e ${PROJECT_SOURCE_DIR}/broken)
set(GABLETON_EXERCISES "" CACHE STRING "")
foreach(exercise IN LISTS GABLETON_EXERCISES)
    string(REGEX REPLACE "^([0-9]+).*" "\\1" number ${exercise})
    file(GLOB sources ${PROJECT_SOURCE_DIR}/docs/exercises/${exercise}/*Test.cpp)
    add_executable(Exercise${number}_Gableton2 ${sources})
    set_target_properties(Exercise${number}_Gableton2 PROPERTIES RUNTIME_OUTPUT_DIRECTORY tests)
    add_test(NAME Exercise${number}_Gableton2 COMMAND Exercise${number}_Gableton2 $<TARGET_FILE:Gableton2>)
    set_tests_properties(Exercise${number}_Gableton2 PROPERTIES LABELS "exercise;${exercise}")
endforeach()
CMAKE
cat > answer.cpp <<'CPP'
#include <cstdio>
int main() { std::puts("41"); }
CPP
# An acceptance test: the program's answer is ANSWER (any, when none is given); a failure
# ends with the learner's line.
acceptance() { # [ANSWER]
    set -- "${1:-}"
    cat <<CPP
#include <cstdio>
#include <cstring>
#include <memory>
int main(int, char** argv)
{
    char answer[16] = {};
    const std::unique_ptr<FILE, int (*)(FILE*)> program(popen(argv[1], "r"), pclose);
    if (!program || !std::fgets(answer, sizeof answer, program.get()) ||
        (*"$1" != '\0' && std::strcmp(answer, "$1\n") != 0)) {
        std::printf("AnswerTest.cpp:1: Failure\nthe program does not answer $1 yet\n");
        return 1;
    }
}
CPP
}
acceptance 42 > docs/exercises/01-answer/AnswerTest.cpp
acceptance > docs/exercises/02-given/GivenTest.cpp
git init -q . && printf 'build/\nccache/\n' > .gitignore
git add . && git -c user.name=t -c user.email=t@t commit -qm base
for exercise in 01-answer 02-given; do
    sed -i 's/"41"/"42"/' answer.cpp
    git diff > docs/exercises/$exercise/solution.patch
    git checkout -q answer.cpp
done
git add . && git -c user.name=t -c user.email=t@t commit -qm solutions

fail() { echo "FAIL: $*"; exit 1; }

# What `make test` does: configure and build, with no launcher.
cmake --preset release >/dev/null && cmake --build --preset release >/dev/null
object=$(find build/release -name 'answer.cpp.o')
built=$(stat -c %.9Y "$object")

# Not solved yet: the task's words, and no "solved".
status=0
said=$(bash scripts/exercises.sh test 01-answer 2>"$logs/progress") || status=$?
[ $status -eq 1 ] || fail "test on an unsolved tree ended with $status: $said"
grep -q 'the program does not answer 42 yet' <<<"$said" || fail "test did not give the task's words: $said"
! grep -qx solved <<<"$said" || fail "test said solved on an unsolved tree"
[ "$(stat -c %.9Y "$object")" = "$built" ] ||
    fail "test compiled again what make test had built (another compiler launcher?)"
grep -q 'running the suite' "$logs/progress" || fail "test did not say what it was doing: $(cat "$logs/progress")"

# Solved, with the suite green: "solved".
bash scripts/exercises.sh apply 01-answer >/dev/null
said=$(bash scripts/exercises.sh test 01-answer 2>/dev/null) || fail "test on a solved tree failed: $said"
[ "$said" = solved ] || fail "test on a solved tree said: $said"

# Solved, but a test of the suite fails: not solved, and the test named.
touch broken
status=0
said=$(bash scripts/exercises.sh test 01-answer 2>/dev/null) || status=$?
[ $status -eq 1 ] || fail "test with a failing suite ended with $status: $said"
! grep -qx solved <<<"$said" || fail "test said solved while NothingBroken fails"
grep -q 'tests of the suite that fail now: NothingBroken' <<<"$said" || fail "test did not name NothingBroken: $said"
rm broken
bash scripts/exercises.sh reset >/dev/null
echo "test: solved only when the task is done and the suite green, in make test's build"

# ci: the fair exercise passes; one that passes before its solution does not.
bash scripts/exercises.sh ci --suite-passed 01-answer >"$logs/ci" 2>&1 || { cat "$logs/ci"; fail "ci refused a fair exercise"; }
status=0
bash scripts/exercises.sh ci --suite-passed 01-answer 02-given >"$logs/ci" 2>&1 || status=$?
[ $status -ne 0 ] || { cat "$logs/ci"; fail "ci passed an acceptance test that passes before its solution"; }
grep -q 'Exercise02_Gableton2 passes on the tree as it is' "$logs/ci" || { cat "$logs/ci"; fail "ci did not name the test"; }
[ -z "$(git status --porcelain=v1)" ] || fail "ci left the tree changed: $(git status --porcelain=v1)"
echo "ci: refuses an acceptance test that passes before its solution"
