gableton_test(TraceTyped typed TraceTest.cpp)
gableton_test(TraceSingle single TraceTest.cpp)
gableton_test(TraceVariant variant TraceTest.cpp)

add_executable(TraceCommandLineTest TraceCommandLineTest.cpp)
program_driver(TraceCommandLineTest)
add_test(NAME TraceCommandLineTest COMMAND TraceCommandLineTest
         $<TARGET_FILE:Gableton2> $<TARGET_FILE:Gableton1> $<TARGET_FILE:Gableton3>)
