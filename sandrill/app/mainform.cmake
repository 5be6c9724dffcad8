# The main window's form and the help window.
target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VXLogAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.cpp
)
