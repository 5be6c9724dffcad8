varnex_add_test(NAME test_sandrill_analysisplots
  SOURCES
    AnalysisPlotsFixture.cpp
    AnalysisPlotsWindowTest.cpp
    ResultsFilesTest.cpp
    PreAnalysisCsvTest.cpp
  LIBS sandrill_ui)
