# The pages of `make web` in Debian's chromium, headless (tests/web/): each page against its
# desktop program on the same sessions. Labelled web: the pages are built by `make web`, not
# by this build, so scripts/exercises.sh leaves them out as it does not remake them.
set(GABLETON_WEB_PAGES ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "The pages `make web` made")
function(web_test name script)
    add_test(NAME ${name} COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/${script} ${GABLETON_WEB_PAGES}
             $<TARGET_FILE_DIR:Gableton2> ${PROJECT_SOURCE_DIR} $<TARGET_FILE_DIR:WalkSteps_typed> ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT 300)
endfunction()
web_test(WebPagesTest PagesTest.mjs)

# What the desktop's Walk window shows at each pause, for the pages' Walk panels.
foreach(scheme typed single variant)
    add_executable(WalkSteps_${scheme} web/WalkSteps.cpp)
    target_link_libraries(WalkSteps_${scheme} PRIVATE ${scheme}_scheme)
    target_include_directories(WalkSteps_${scheme} PRIVATE ${PROJECT_SOURCE_DIR}/window)
endforeach()
