# A well-list click in Corvinth's analysis window with two 30,000-sample wells and two plot groups.
add_executable(bench_corvinth_click ${CMAKE_CURRENT_LIST_DIR}/bench_corvinth_click.cpp)
target_link_libraries(bench_corvinth_click PRIVATE corvinth_ui benchmark::benchmark)
