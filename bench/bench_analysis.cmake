add_executable(bench_analysis ${CMAKE_CURRENT_LIST_DIR}/bench_analysis.cpp
  ${CMAKE_SOURCE_DIR}/tests/sandrill/support/TestLog.cpp)
target_link_libraries(bench_analysis PRIVATE sandrill_core benchmark::benchmark)
