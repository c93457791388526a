# --step's keys in both windows, in one program: they are the platform's, not the scheme's.
gableton_test(StepKeysTest typed StepKeysTest.cpp ModalHelpers.h)
