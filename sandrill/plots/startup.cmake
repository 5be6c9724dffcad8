target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LogPlotWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreJRWPlotWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JRWPlotWindow.cpp
)
