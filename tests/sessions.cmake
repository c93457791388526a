gableton_test(SessionParseTest typed SessionParseTest.cpp)

# The programs themselves, as a person or a script starts them.
add_executable(EquivalenceTest EquivalenceTest.cpp)
program_driver(EquivalenceTest)
add_test(NAME EquivalenceTest COMMAND EquivalenceTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)
set_tests_properties(EquivalenceTest PROPERTIES TIMEOUT 1200)

add_executable(SessionCommandLineTest SessionCommandLineTest.cpp)
program_driver(SessionCommandLineTest)
add_test(NAME SessionCommandLineTest COMMAND SessionCommandLineTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)
# Where a refusal's file and line are read, to see that they name the check.
target_compile_definitions(SessionCommandLineTest PRIVATE
                           GABLETON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# What sessions write when writing fails. As root it mounts small tmpfs folders of its own
# and makes device nodes there; without mount the full-disk cases are skipped.
add_executable(SessionWriteTest SessionWriteTest.cpp)
program_driver(SessionWriteTest)
add_test(NAME SessionWriteTest COMMAND SessionWriteTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)
