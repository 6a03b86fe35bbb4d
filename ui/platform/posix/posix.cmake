# What every Linux backend shares: the program file, the monotonic clock,
# timers on a fixed grid and the poll loop. A static library, position
# independent so that the pointer module may link it as well.
add_library(ui_platform_posix STATIC
    ${CMAKE_CURRENT_LIST_DIR}/posix_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_program.cpp)
target_include_directories(ui_platform_posix PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(ui_platform_posix PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
