# The guide's pictures must be what the programs draw today.
add_executable(ScreenshotsTest ScreenshotsTest.cpp)
program_driver(ScreenshotsTest)
add_test(NAME ScreenshotsTest COMMAND ScreenshotsTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3> ${PROJECT_SOURCE_DIR}/docs)

# And its sequence diagrams, in the README and the pages of docs/, what the programs tell today.
add_executable(DiagramsTest DiagramsTest.cpp)
program_driver(DiagramsTest)
add_test(NAME DiagramsTest COMMAND DiagramsTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>
         ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs)
