# Times reading a log sheet from an .xlsx workbook on a given file, or on a
# generated 1,000,000-row, 11-column log sheet.
add_executable(bench_workbook_read ${CMAKE_CURRENT_LIST_DIR}/bench_workbook_read.cpp)
target_link_libraries(bench_workbook_read PRIVATE sandrill_core)
