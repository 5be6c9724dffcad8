# Loading a 30,000-sample well with its fifteen derivatives, a smoothing click
# on it, and the fifteen derivatives recomputed.
add_executable(bench_corvinth_load ${CMAKE_CURRENT_LIST_DIR}/bench_corvinth_load.cpp
                                   ${CMAKE_SOURCE_DIR}/tests/corvinth/support/ToolsFixture.cpp)
target_include_directories(bench_corvinth_load PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bench_corvinth_load PRIVATE corvinth_ui benchmark::benchmark)
