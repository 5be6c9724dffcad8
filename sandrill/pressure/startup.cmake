target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VXRFT_MDT.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PressureInputWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImportWindow.cpp
)
