# Desktop conventions: --help and --version without a display, and what `cmake --install`
# puts where a desktop looks for programs, menu entries and icons.

add_executable(DesktopCommandLineTest DesktopCommandLineTest.cpp)
program_driver(DesktopCommandLineTest)
target_compile_definitions(DesktopCommandLineTest PRIVATE
    GABLETON_PROJECT_VERSION="${PROJECT_VERSION}")
add_test(NAME DesktopCommandLineTest COMMAND DesktopCommandLineTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)

# Installs this very build tree, so it runs after the build like every other test; a
# missing validator fails the test, it does not skip it.
find_program(GABLETON_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(GABLETON_APPSTREAMCLI appstreamcli)
find_program(GABLETON_APPSTREAM_UTIL appstream-util)
add_executable(DesktopInstallTest DesktopInstallTest.cpp)
program_driver(DesktopInstallTest)
target_compile_definitions(DesktopInstallTest PRIVATE
    GABLETON_PROJECT_VERSION="${PROJECT_VERSION}")
add_test(NAME DesktopInstallTest COMMAND DesktopInstallTest
         ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}
         ${GABLETON_DESKTOP_FILE_VALIDATE} ${GABLETON_APPSTREAMCLI} ${GABLETON_APPSTREAM_UTIL}
         ${PROJECT_SOURCE_DIR})
