# The main window, pressed and answered in-process on the offscreen desktop.
gableton_test(WindowTest typed WindowTest.cpp ModalHelpers.h)

# Each program as a person starts it: on a private X server, and with no display at all.
foreach(program IN ITEMS Gableton2 Gableton1 Gableton3)
    desktop_test(WindowSession_${program} window_session.sh $<TARGET_FILE:${program}>)
    desktop_test(NoDisplay_${program} no_display.sh $<TARGET_FILE:${program}>)
    desktop_test(BadDisplay_${program} bad_display.sh $<TARGET_FILE:${program}>
                 ${PROJECT_SOURCE_DIR}/docs)
    desktop_test(Wayland_${program} wayland.sh $<TARGET_FILE:${program}>
                 ${PROJECT_SOURCE_DIR}/docs)
    desktop_test(Accessibility_${program} accessibility.sh $<TARGET_FILE:${program}>)
    desktop_test(DarkTheme_${program} dark_theme.sh $<TARGET_FILE:${program}>
                 ${PROJECT_SOURCE_DIR}/docs)
endforeach()
# All three at once: Gableton3's window stands clear of the other two.
desktop_test(SideBySide side_by_side.sh $<TARGET_FILE:Gableton2>
             $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)
add_program_icon(WindowTest)

# Maximize asked of every fixed-size window: offscreen here, on weston and under openbox
# in FixedSize_weston_openbox.
gableton_test(FixedSizeTest typed FixedSizeTest.cpp ModalHelpers.h)
desktop_test(FixedSize_weston_openbox fixed_size.sh $<TARGET_FILE:FixedSizeTest>
             $<TARGET_FILE:Gableton2>)
# Weston's own maximize and full screen, its key bindings and the title bar, as real input.
desktop_test(WestonActions weston_actions.sh $<TARGET_FILE:Gableton2>)
# Eight actions, each waiting for the screen to stand still before and after it: on two loaded
# processors that alone has come near the desktop tests' two minutes.
set_tests_properties(WestonActions PROPERTIES TIMEOUT 300)
# xfwm4's maximize and full screen on the main window, and maximize on the Walk window.
desktop_test(Xfwm4Actions xfwm4_actions.sh $<TARGET_FILE:Gableton2>)

# Started again and again on an X server that resets whenever its last client leaves.
desktop_test(ResettingX resetting_x.sh $<TARGET_FILE:Gableton2> 200)
set_tests_properties(ResettingX PROPERTIES TIMEOUT 180)

# Under a window manager on small and large screens: every window wholly on the screen; and
# beside a top panel and a left dock on a screen too small for the window, which must stand
# just below the one and right of the other.
foreach(size IN ITEMS 1024x768 1366x768 1280x1024 1920x1080)
    desktop_test(OnScreen_${size} on_screen.sh ${size}
                 $<TARGET_FILE:Gableton3> $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1>)
endforeach()
add_executable(panels e2e/panels.cpp)
target_link_libraries(panels PRIVATE X11::xcb)
desktop_test(OnScreen_panels_720x480 on_screen.sh 720x480 --panels $<TARGET_FILE:panels>
             $<TARGET_FILE:Gableton3> $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1>)

# Keys held down under load: each presses its button once, when let go, and answers no box.
desktop_test(HeldKey held_key.sh $<TARGET_FILE:Gableton2>)

# At QT_SCALE_FACTOR 2 and 1.5 on a real X server.
desktop_test(HighDpi high_dpi.sh $<TARGET_FILE:Gableton2> ${PROJECT_SOURCE_DIR}/docs)
