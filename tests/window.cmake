# The main window, pressed and answered in-process on the offscreen desktop.
gableton_test(WindowTest typed WindowTest.cpp ModalHelpers.h)

# Both programs as a person starts them: on a private X server, and with no display at all.
foreach(program IN ITEMS Gableton2 Gableton1)
    add_test(NAME WindowSession_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_session.sh
                     $<TARGET_FILE:${program}>)
    add_test(NAME NoDisplay_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/no_display.sh $<TARGET_FILE:${program}>)
    add_test(NAME BadDisplay_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/bad_display.sh $<TARGET_FILE:${program}>
                     ${PROJECT_SOURCE_DIR}/docs)
    add_test(NAME Wayland_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland.sh $<TARGET_FILE:${program}>
                     ${PROJECT_SOURCE_DIR}/docs)
    add_test(NAME Accessibility_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/accessibility.sh
                     $<TARGET_FILE:${program}>)
    add_test(NAME DarkTheme_${program}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/dark_theme.sh $<TARGET_FILE:${program}>
                     ${PROJECT_SOURCE_DIR}/docs)
    set_tests_properties(WindowSession_${program} NoDisplay_${program} BadDisplay_${program}
                         Wayland_${program} Accessibility_${program} DarkTheme_${program}
                         PROPERTIES TIMEOUT 120)
endforeach()
add_program_icon(WindowTest)
