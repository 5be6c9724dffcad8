# The main window's parameter handling: plain logic in the core library; the
# handlers, the analysis run and the links to other windows in the window library.
target_sources(sandrill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IntervalRowSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParameterFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RwEstimate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WellTextEscape.cpp
)
target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlotWindowLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PressureWindowLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VXLogAnalysisHandlers.cpp
)
