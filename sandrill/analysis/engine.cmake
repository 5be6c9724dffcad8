# Log analysis engine: plain computation in the core library.
target_sources(sandrill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LogAnalysisEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogAnalysisEngine.h
)
