add_library(ui_platform_headless STATIC ${CMAKE_CURRENT_SOURCE_DIR}/headless.cpp)
target_include_directories(ui_platform_headless PUBLIC ${PROJECT_SOURCE_DIR})
