# The Win32 backend: plain Win32, wide-character functions, no framework.
# An object library, so its objects go straight into the program and the link
# order against ui_core (which calls into the backend) does not matter.
add_library(ui_platform_win32 OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32_window.cpp)
target_include_directories(ui_platform_win32 PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(ui_platform_win32 PRIVATE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
target_link_libraries(ui_platform_win32 PUBLIC user32 gdi32 kernel32)
# The error box is the system's own message box: the core draws no picture
# of it.
target_compile_definitions(ui_core PRIVATE UI_PLATFORM_NATIVE_ERROR_BOX)
