# Random presses and answers through each program's own window, in-process.
gableton_test(MonkeyTyped typed MonkeyTest.cpp)
gableton_test(MonkeySingle single MonkeyTest.cpp)
gableton_test(MonkeyVariant variant MonkeyTest.cpp)
