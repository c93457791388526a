# The benchmarks, each run once and briefly: that they run and check what they time.
# No figure is judged here; `make bench` measures.
if(GABLETON_BENCHMARKS)
    add_test(NAME BenchQuick COMMAND bash ${CMAKE_SOURCE_DIR}/bench/run.sh --quick ${CMAKE_BINARY_DIR})
    set_tests_properties(BenchQuick PROPERTIES LABELS bench TIMEOUT 300)
endif()
