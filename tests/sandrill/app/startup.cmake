list(APPEND VARNEX_APP_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertyListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallWindowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuToolbarTest.cpp
)
