# Log import: readers, the loaded log, the table model and the CSV writer in
# the core; the import window in the UI library.
target_sources(sandrill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CurveAssignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LasReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadedLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogCsvWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogTableModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkbookLogReader.cpp
)
target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImportHandOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LASImportWindow.cpp
)
