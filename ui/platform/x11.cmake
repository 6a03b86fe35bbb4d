# The X11 backend: plain Xlib, no toolkit.
# An object library: its objects go straight into the program, so the link
# order against ui_core (which calls into the backend) does not matter. How
# the program links Xlib is decided in window/linux.cmake.
find_package(X11 REQUIRED)
add_library(ui_platform_x11 OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/x11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_randr.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_hints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_errorbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_hyprland.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_kwin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_kwin_script.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_gnome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_bus.cpp)
target_include_directories(ui_platform_x11 PUBLIC ${PROJECT_SOURCE_DIR} ${X11_INCLUDE_DIR})
# RandR tells the primary monitor apart from the whole root window.
if(NOT X11_Xrandr_FOUND)
    message(FATAL_ERROR "The X11 backend needs libXrandr (Debian: libxrandr-dev)")
endif()
target_link_libraries(ui_platform_x11 PUBLIC X11::Xrandr)
# The session bus of the Wayland pointer sources is loaded with dlopen.
target_link_libraries(ui_platform_x11 PUBLIC ${CMAKE_DL_LIBS})
