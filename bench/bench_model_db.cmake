# Saving and loading a 1,000,000-row log model in the tools database.
add_executable(bench_model_db ${CMAKE_CURRENT_LIST_DIR}/bench_model_db.cpp)
target_link_libraries(bench_model_db PRIVATE sandrill_core benchmark::benchmark)
