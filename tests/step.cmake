# --step in-process: the Walk window beside the main window, driven by its own buttons.
gableton_test(StepTyped typed StepTest.cpp ModalHelpers.h)
gableton_test(StepSingle single StepTest.cpp ModalHelpers.h)
