# Depth-track redraw (1,000 vs 1,000,000 points) and hit-test timings.
add_executable(bench_plot ${CMAKE_CURRENT_LIST_DIR}/bench_plot.cpp)
target_link_libraries(bench_plot PRIVATE plotlib)
