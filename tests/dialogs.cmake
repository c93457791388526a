# The platform's dialogs, on the offscreen desktop.
gableton_test(DialogsTest typed DialogsTest.cpp ModalHelpers.h)

# The question and the colour dialog on a real X server, with and without a window manager.
foreach(program IN ITEMS Gableton2 Gableton1 Gableton3)
    desktop_test(Boxes_${program} boxes.sh $<TARGET_FILE:${program}>)
endforeach()
