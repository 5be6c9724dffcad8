# Times the LAS reader on a given file, or on a generated 1,000,000-row file
# against a plain line count of the same file.
add_executable(bench_las_read ${CMAKE_CURRENT_LIST_DIR}/bench_las_read.cpp)
target_link_libraries(bench_las_read PRIVATE sandrill_ui)
