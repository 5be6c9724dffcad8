# A 1,000,000-row, 10-curve LAS file imported through the import window.
add_executable(bench_las_import ${CMAKE_CURRENT_LIST_DIR}/bench_las_import.cpp)
target_link_libraries(bench_las_import PRIVATE sandrill_ui benchmark::benchmark)
