# Workspace save (encode + atomic file write) and load (file read + decode and
# checks) of a two-well, 30,000-sample workspace; the target is at most 300 ms each.
add_executable(bench_workspace ${CMAKE_CURRENT_LIST_DIR}/bench_workspace.cpp)
target_link_libraries(bench_workspace PRIVATE corvinth_core benchmark::benchmark)
