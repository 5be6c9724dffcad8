# Saving text files in blocks, replaced only when complete.
target_sources(platform_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextFileSave.cpp)
