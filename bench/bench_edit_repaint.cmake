# Edit-to-repaint of the results plot window on a 1,000,000-row log.
add_executable(bench_edit_repaint ${CMAKE_CURRENT_LIST_DIR}/bench_edit_repaint.cpp
  ${CMAKE_SOURCE_DIR}/tests/sandrill/support/TestLog.cpp)
target_link_libraries(bench_edit_repaint PRIVATE sandrill_ui benchmark::benchmark)
