# Each program's view of the files that hold a scheme's switch, written by the default build
# into build/<preset>/model/ and made again when a source changes, so it is never stale and
# never committed.
file(GLOB_RECURSE model_view_sources CONFIGURE_DEPENDS
     LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/house/*.h ${PROJECT_SOURCE_DIR}/house/*.cpp
     ${PROJECT_SOURCE_DIR}/typed/*.h ${PROJECT_SOURCE_DIR}/typed/*.cpp
     ${PROJECT_SOURCE_DIR}/single/*.h ${PROJECT_SOURCE_DIR}/single/*.cpp
     ${PROJECT_SOURCE_DIR}/variant/*.h ${PROJECT_SOURCE_DIR}/variant/*.cpp
     ${PROJECT_SOURCE_DIR}/rules/*.h ${PROJECT_SOURCE_DIR}/rules/*.cpp
     ${PROJECT_SOURCE_DIR}/watch/*.h ${PROJECT_SOURCE_DIR}/watch/*.cpp
     ${PROJECT_SOURCE_DIR}/trace/*.h ${PROJECT_SOURCE_DIR}/trace/*.cpp
     ${PROJECT_SOURCE_DIR}/window/*.h ${PROJECT_SOURCE_DIR}/window/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/platform/*.cpp)
list(TRANSFORM model_view_sources PREPEND ${PROJECT_SOURCE_DIR}/)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/model/.made
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/docs.sh --views ${CMAKE_BINARY_DIR}/model
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/model/.made
    DEPENDS ${model_view_sources} ${PROJECT_SOURCE_DIR}/scripts/docs.sh
    COMMENT "Each program's view of the model, in ${CMAKE_BINARY_DIR}/model"
    VERBATIM)
add_custom_target(model_views ALL DEPENDS ${CMAKE_BINARY_DIR}/model/.made)

# The guide's claims about the code: each name cited in a file is in it, each file named
# exists, each class drawn is in the code with its base, each class picture is its source's.
add_test(NAME GuideTest COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/docs.sh --check)
# And that check itself, on pages of its own: each kind of fault it must find, and the
# citations, fences and exercises it must let pass.
add_test(NAME GuideCheckingTest COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/guide_checking.sh)

# Every Mermaid block of the README and docs/ renders with the npm mermaid package that
# scripts/install-deps.sh installs from package-lock.json; and the check refuses what it must.
add_test(NAME MermaidTest COMMAND node ${PROJECT_SOURCE_DIR}/tests/guide/mermaid_check.mjs
         ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs)
add_test(NAME MermaidCheckingTest
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/mermaid_checking.sh)

# What scripts/exercises.sh counts of a solution, on a small tree whose patch holds the cases
# the counting could get wrong, also on a tree the learner has changed; its reset, which must
# put a tree back exactly as apply found it, staged changes and new files included; and its
# restore, which keeps the learner's attempt and says where.
add_test(NAME ExerciseCountingTest
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/exercise_counting.sh)
add_test(NAME ExerciseResetTest COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/exercise_reset.sh)
# And its test and ci on a small CMake project of the same shape: "solved" only with the whole
# suite green, in the build make test made; no acceptance test that passes before its solution.
add_test(NAME ExerciseGradingTest COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/exercise_grading.sh)

# What these run is no code of the build's: the guide's pages and the tools' scripts, so the
# sanitized suite leaves them out (label guide). The tools' own tests check a tool on
# fixtures of their own, which no exercise's solution changes unless it changes the tool
# (label tool; scripts/exercises.sh ci runs them then only).
set_tests_properties(GuideTest MermaidTest PROPERTIES LABELS guide)
set_tests_properties(GuideCheckingTest MermaidCheckingTest ExerciseCountingTest ExerciseResetTest
                     ExerciseGradingTest PROPERTIES LABELS "guide;tool")
