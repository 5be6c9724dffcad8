# The well name as a table-name or file-name part.
target_sources(sandrill_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WellNameStrip.cpp)
