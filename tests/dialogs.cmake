# The platform's dialogs, on the offscreen desktop.
gableton_test(DialogsTest typed DialogsTest.cpp ModalHelpers.h)
