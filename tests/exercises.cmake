# The acceptance tests of the exercises named in GABLETON_EXERCISES (a list of folders of
# docs/exercises/, such as 01-surveyor), each built in every program: scripts/exercises.sh
# test NAME sets it for one run. Left empty, the suite has none: they fail until solved.
set(GABLETON_EXERCISES "" CACHE STRING "Exercises whose acceptance tests the suite runs")
set(exercise_programs typed Gableton2 single Gableton1 variant Gableton3)
foreach(exercise IN LISTS GABLETON_EXERCISES)
    set(folder ${PROJECT_SOURCE_DIR}/docs/exercises/${exercise})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*Test.cpp)
    if(NOT sources)
        message(FATAL_ERROR "docs/exercises/${exercise} has no acceptance tests (*Test.cpp)")
    endif()
    string(REGEX REPLACE "^([0-9]+).*" "\\1" number ${exercise})
    list(LENGTH exercise_programs pairs)
    math(EXPR last "${pairs} - 1")
    foreach(index RANGE 0 ${last} 2)
        math(EXPR next "${index} + 1")
        list(GET exercise_programs ${index} scheme)
        list(GET exercise_programs ${next} program)
        set(name Exercise${number}_${program})
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${scheme}_scheme test_support)
        share_test_headers(${name})
        target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${scheme}
                                   ${PROJECT_SOURCE_DIR}/docs/exercises)
        target_compile_definitions(${name} PRIVATE GABLETON_PROGRAM="${program}"
                                   GABLETON_SCHEME="${scheme}"
                                   GABLETON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        add_test(NAME ${name} COMMAND ${name} $<TARGET_FILE:${program}>)
        set_tests_properties(${name} PROPERTIES LABELS "exercise;${exercise}" TIMEOUT 300)
    endforeach()
endforeach()
