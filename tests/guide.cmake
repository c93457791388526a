# The README's generated parts must be what the source makes of them today: each program's
# view of the files compiled both ways, the class diagrams, and the lines its places name.
add_test(NAME GuideTest COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/docs.sh --check)

# What scripts/exercises.sh counts of a solution, on a small tree whose patch holds the cases
# the counting could get wrong; and its reset, which must put a tree back exactly as apply
# found it, staged changes and new files included.
add_test(NAME ExerciseCountingTest
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/exercise_counting.sh)
add_test(NAME ExerciseResetTest COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/exercise_reset.sh)
