# Raw-log plot window and its track contents.
varnex_add_test(NAME test_sandrill_logplot
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LogPlotFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogPlotTracksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogPlotFiguresTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogPlotWindowTest.cpp
  LIBS sandrill_ui)
