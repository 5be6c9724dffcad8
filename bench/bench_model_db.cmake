# Saving and loading a 1,000,000-row log model in the tools database; a load
# through the program's windows to the form filled.
add_executable(bench_model_db ${CMAKE_CURRENT_LIST_DIR}/bench_model_db.cpp
  ${CMAKE_SOURCE_DIR}/tests/sandrill/support/TestLog.cpp)
target_link_libraries(bench_model_db PRIVATE sandrill_ui benchmark::benchmark)
