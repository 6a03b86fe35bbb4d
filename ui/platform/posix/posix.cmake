# What every Linux backend shares: the program file, the monotonic clock,
# timers on a fixed grid and the poll loop. A backend compiles the sources
# into its own objects (so that, like its own, they link in any order
# against ui_core, which calls them); the library of them, position
# independent, serves the pointer module (the clock) and the tests.
set(pelvoran_posix_sources
    ${CMAKE_CURRENT_LIST_DIR}/posix_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_time.cpp)
add_library(ui_platform_posix STATIC ${pelvoran_posix_sources})
target_include_directories(ui_platform_posix PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(ui_platform_posix PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
