# --step in-process: the Walk window beside the main window, driven by its own buttons.
gableton_test(StepTyped typed StepTest.cpp ModalHelpers.h)
gableton_test(StepSingle single StepTest.cpp ModalHelpers.h)

# And from outside: scripted sessions that step, by each program.
add_executable(StepCommandLineTest StepCommandLineTest.cpp ProgramRun.cpp)
target_link_libraries(StepCommandLineTest PRIVATE test_support)
add_test(NAME StepCommandLineTest COMMAND StepCommandLineTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1>)
