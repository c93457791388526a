# The main window, pressed and answered in-process on the offscreen desktop.
gableton_test(WindowTest typed WindowTest.cpp ModalHelpers.h)

# Each program as a person starts it: on a private X server, and with no display at all.
foreach(program IN ITEMS Gableton2 Gableton1 Gableton3)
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
# All three at once: Gableton3's window stands clear of the other two.
add_test(NAME SideBySide
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/side_by_side.sh $<TARGET_FILE:Gableton2>
                 $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)
set_tests_properties(SideBySide PROPERTIES TIMEOUT 120)
add_program_icon(WindowTest)

# Maximize asked of every fixed-size window: offscreen here, on weston and under openbox
# in FixedSize_weston_openbox.
gableton_test(FixedSizeTest typed FixedSizeTest.cpp ModalHelpers.h)
add_test(NAME FixedSize_weston_openbox
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/fixed_size.sh $<TARGET_FILE:FixedSizeTest>
                 $<TARGET_FILE:Gableton2>)
set_tests_properties(FixedSize_weston_openbox PROPERTIES TIMEOUT 120)

# Started again and again on an X server that resets whenever its last client leaves.
add_test(NAME ResettingX COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/resetting_x.sh
                                 $<TARGET_FILE:Gableton2> 200)
set_tests_properties(ResettingX PROPERTIES TIMEOUT 180)

# Under a window manager on small and large screens: every window wholly on the screen.
foreach(size IN ITEMS 1366x768 1280x1024 1920x1080)
    add_test(NAME OnScreen_${size}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/on_screen.sh ${size}
                     $<TARGET_FILE:Gableton3> $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1>)
    set_tests_properties(OnScreen_${size} PROPERTIES TIMEOUT 120)
endforeach()

# Return held down on a button that opens a box.
add_test(NAME HeldKey COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/held_key.sh
                              $<TARGET_FILE:Gableton2>)
set_tests_properties(HeldKey PROPERTIES TIMEOUT 120)

# At QT_SCALE_FACTOR 2 and 1.5 on a real X server.
add_test(NAME HighDpi COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/high_dpi.sh
                              $<TARGET_FILE:Gableton2> ${PROJECT_SOURCE_DIR}/docs)
set_tests_properties(HighDpi PROPERTIES TIMEOUT 120)
