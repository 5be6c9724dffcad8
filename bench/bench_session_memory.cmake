# Peak memory of a session on a 1,000,000-row log (import, analysis, save, loads).
add_executable(bench_session_memory ${CMAKE_CURRENT_LIST_DIR}/bench_session_memory.cpp)
target_link_libraries(bench_session_memory PRIVATE sandrill_ui benchmark::benchmark)
