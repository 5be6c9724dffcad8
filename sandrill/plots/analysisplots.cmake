# Analysis plot windows and result files: writers in the core, tracks,
# read-outs and the windows' shared form parts and activation in the UI
# library. The two window classes themselves are listed in startup.cmake.
target_sources(sandrill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResultFileText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultsCsvWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultsLasWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultsRecompute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreAnalysisCsvWriter.cpp
)
target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResultsTracks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreAnalysisTracks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisReadouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlotWindowActivation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisPlotForm.cpp
)
