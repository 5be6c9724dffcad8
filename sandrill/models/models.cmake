# The tools-database routine.
target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolsDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolsDatabase.h
)
