# The README's generated parts must be what the source makes of them today: each program's
# view of the files compiled both ways, the class diagrams, and the lines its places name.
add_test(NAME GuideTest COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/docs.sh --check)

# The README's counts of what each exercise touches are those of the solutions' patches.
add_test(NAME ExerciseCountsTest
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/exercises.sh count --readme-check)
# In a scratch copy with a solution applied there is no base to count from.
set_tests_properties(ExerciseCountsTest PROPERTIES SKIP_RETURN_CODE 77)

# The counting itself, on a small tree whose patch holds the cases it could get wrong.
add_test(NAME ExerciseCountingTest
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guide/exercise_counting.sh)
