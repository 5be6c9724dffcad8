target_sources(sandrill_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowToolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PleaseWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertyList101.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertyList2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Varnex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrongFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sandrill_app_icons.qrc
)
