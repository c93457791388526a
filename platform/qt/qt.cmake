# The Qt backend of the platform layer, and the Qt the rest of the desktop build uses.

# QUIET: Qt's optional helpers (XKB among them) would each report themselves on every
# configure; a missing Qt still stops it with an error.
find_package(Qt6 6.4 REQUIRED QUIET COMPONENTS Widgets Test)
find_package(X11 REQUIRED)
qt_standard_project_setup()
# The programs bring no libraries of their own, so they carry no run path, which Qt's setup
# gives them: a run path has the loader search it, and the build's, padded for the installed
# one, the current folder too, for every library before the system's folders.
set(CMAKE_INSTALL_RPATH "")
# Qt's setup runs moc and uic on every target, which scans its files at every build: here
# only the start-up benchmark's plugin declares a Q_OBJECT class, and it asks for moc itself.
set(CMAKE_AUTOMOC OFF)
set(CMAKE_AUTOUIC OFF)

add_library(platform STATIC ${platform_shared}
    platform/qt/Accessible.cpp
    platform/qt/Application.cpp
    platform/qt/Automation.cpp
    platform/qt/CommandLine.cpp
    platform/qt/Controls.cpp
    platform/qt/Dialogs.cpp
    platform/qt/Display.cpp
    platform/qt/FixedSize.cpp
    platform/qt/Form.cpp
    platform/qt/Icon.cpp
    platform/qt/Graphics.cpp
    platform/qt/Image.cpp
    platform/qt/Watch.cpp
    platform/qt/WalkWindow.cpp)
target_include_directories(platform PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform/qt/native
                           PRIVATE ${PROJECT_SOURCE_DIR}/platform)
# Only the desktop needs these: Qt's private GUI headers reach the Wayland toplevel of a
# window (FixedSize.cpp), xcb the X server's windows. The Wayland client and X keyboard
# libraries are only compiled against: linked, every start would load them, where Qt's
# plugins load them only on their display, and there they are looked up (LoadedFunction).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED wayland-client)
target_include_directories(platform SYSTEM PRIVATE ${WaylandClient_INCLUDE_DIRS})
target_link_libraries(platform PUBLIC Qt6::Widgets
                      PRIVATE X11::xcb Qt6::GuiPrivate ${CMAKE_DL_LIBS})
target_compile_definitions(platform PRIVATE GABLETON_VERSION="${PROJECT_VERSION}")
