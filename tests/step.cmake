# --step in-process: the Walk window beside the main window, driven by its own buttons.
gableton_test(StepTyped typed StepTest.cpp ModalHelpers.h)
gableton_test(StepSingle single StepTest.cpp ModalHelpers.h)
gableton_test(StepVariant variant StepTest.cpp ModalHelpers.h)

# And from outside: scripted sessions that step, by each program.
add_executable(StepCommandLineTest StepCommandLineTest.cpp)
program_driver(StepCommandLineTest)
add_test(NAME StepCommandLineTest COMMAND StepCommandLineTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)

# On a private X server, as a person starts each program.
add_executable(close_window e2e/close_window.cpp)
target_link_libraries(close_window PRIVATE X11::xcb)
foreach(program IN ITEMS Gableton2 Gableton1 Gableton3)
    desktop_test(StepSession_${program} step_session.sh
                 $<TARGET_FILE:${program}> $<TARGET_FILE:close_window>)
endforeach()

# The three programs with --step side by side on one screen.
desktop_test(WalksSideBySide walks_side_by_side.sh
             $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)

# Orca itself speaking a stepped drawing, over a private accessibility bus.
# The colour dialog is the same in the three, so it is tried in one.
desktop_test(Orca_Gableton2 orca.sh $<TARGET_FILE:Gableton2> colours)
foreach(program IN ITEMS Gableton1 Gableton3)
    desktop_test(Orca_${program} orca.sh $<TARGET_FILE:${program}>)
endforeach()
