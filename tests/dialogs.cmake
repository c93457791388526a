# The platform's dialogs, on the offscreen desktop.
gableton_test(DialogsTest typed DialogsTest.cpp ModalHelpers.h)

# The question and the colour dialog on a real X server, with and without a window manager.
foreach(program IN ITEMS Gableton2 Gableton1 Gableton3)
    add_test(NAME Boxes_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/boxes.sh $<TARGET_FILE:${program}>)
    set_tests_properties(Boxes_${program} PROPERTIES TIMEOUT 120)
endforeach()
