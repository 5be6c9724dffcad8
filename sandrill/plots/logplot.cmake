# Raw-log plot: the track contents in the core; the window itself is listed
# in startup.cmake.
target_sources(sandrill_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RawLogTracks.cpp
)
target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RawLogPlot.cpp
)
