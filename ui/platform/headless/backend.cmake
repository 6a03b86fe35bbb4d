# An object library like the other backends: its objects go straight into
# each program, so the link order against ui_core does not matter.
add_library(ui_platform_headless OBJECT ${CMAKE_CURRENT_LIST_DIR}/headless.cpp)
target_include_directories(ui_platform_headless PUBLIC ${PROJECT_SOURCE_DIR})
