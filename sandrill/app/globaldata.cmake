target_sources(sandrill_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GlobalData.cpp)
