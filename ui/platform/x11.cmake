# The X11 backend: plain Xlib, no toolkit.
# An object library: its objects go straight into the program, so the link
# order against ui_core (which calls into the backend) does not matter. How
# the program links Xlib is decided in window/x11.cmake.
find_package(X11 REQUIRED)
add_library(ui_platform_x11 OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/x11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_randr.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_hints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_errorbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_xinput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_pointer_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posix_program.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_loader.cpp)
target_include_directories(ui_platform_x11 PUBLIC ${PROJECT_SOURCE_DIR} ${X11_INCLUDE_DIR})
# RandR tells the primary monitor apart from the whole root window.
if(NOT X11_Xrandr_FOUND)
    message(FATAL_ERROR "The X11 backend needs libXrandr (Debian: libxrandr-dev)")
endif()
# XInput 2 tells of pointer motion, so the pointer sampler can sleep at rest.
if(NOT X11_Xi_FOUND)
    message(FATAL_ERROR "The X11 backend needs libXi (Debian: libxi-dev)")
endif()
target_link_libraries(ui_platform_x11 PUBLIC X11::Xrandr X11::Xi)

# The Wayland pointer sources: a module the backend loads with dlopen only
# on Xwayland, so that a program on an X11 desktop maps none of their code.
# It sits beside the program in the build and in a private folder when
# installed. A statically linked program cannot load it and goes without.
include(GNUInstallDirs)
target_link_libraries(ui_platform_x11 PUBLIC ${CMAKE_DL_LIBS})
# The sources themselves, for the module and for their tests.
add_library(pelvoran_pointer_sources STATIC
    ${CMAKE_CURRENT_LIST_DIR}/pointer_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_hyprland.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_kwin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_kwin_script.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_gnome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_bus.cpp)
target_include_directories(pelvoran_pointer_sources PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pelvoran_pointer_sources PUBLIC ${CMAKE_DL_LIBS})
set_target_properties(pelvoran_pointer_sources PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(PELVORAN_STATIC_LINK)
    target_compile_definitions(ui_platform_x11 PRIVATE PELVORAN_NO_POINTER_MODULE=1)
else()
    target_compile_definitions(ui_platform_x11 PRIVATE
        PELVORAN_POINTER_MODULE_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/pelvoran")
    add_library(pelvoran_pointer MODULE ${CMAKE_CURRENT_LIST_DIR}/pointer_module.cpp)
    target_link_libraries(pelvoran_pointer PRIVATE pelvoran_pointer_sources)
    set_target_properties(pelvoran_pointer PROPERTIES
        PREFIX "" OUTPUT_NAME pelvoran-pointer
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/window)
    install(TARGETS pelvoran_pointer LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pelvoran)
endif()
