add_executable(bench_logplot ${CMAKE_CURRENT_LIST_DIR}/bench_logplot.cpp)
target_link_libraries(bench_logplot PRIVATE sandrill_ui benchmark::benchmark)
