# The X11 backend: plain Xlib, no toolkit.
# An object library: its objects go straight into the program, so the link
# order against ui_core (which calls into the backend) does not matter. How
# the program links Xlib is decided in window/x11.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/../posix/posix.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../wayland_pointer/module.cmake)

find_package(X11 REQUIRED)
add_library(ui_platform_x11 OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/x11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_randr.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_hints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_errorbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_xinput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_wayland_sleep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_pointer_loader.cpp
    ${pelvoran_posix_sources})
target_include_directories(ui_platform_x11 PUBLIC ${PROJECT_SOURCE_DIR} ${X11_INCLUDE_DIR})

# The X libraries the backend uses beside Xlib, written once: each one's
# FindX11 component (X11::<name>), its Debian development package, and the
# libraries it needs in turn (which a static link must name after it; see
# window/x11.cmake).
#   Xrandr: RandR tells the primary monitor apart from the whole root window.
#   Xi:     XInput 2 tells of pointer motion, so the sampler can sleep at rest.
set(PELVORAN_X11_LIBS Xrandr Xi CACHE INTERNAL "the X libraries of the X11 backend beside Xlib")
set(PELVORAN_X11_Xrandr_PACKAGE libxrandr-dev CACHE INTERNAL "")
set(PELVORAN_X11_Xrandr_NEEDS Xrender Xext CACHE INTERNAL "")
set(PELVORAN_X11_Xi_PACKAGE libxi-dev CACHE INTERNAL "")
set(PELVORAN_X11_Xi_NEEDS Xext CACHE INTERNAL "")
foreach(lib IN LISTS PELVORAN_X11_LIBS)
    if(NOT X11_${lib}_FOUND)
        message(FATAL_ERROR "The X11 backend needs lib${lib} "
            "(Debian: ${PELVORAN_X11_${lib}_PACKAGE})")
    endif()
    target_link_libraries(ui_platform_x11 PUBLIC X11::${lib})
endforeach()

# The backend loads the Wayland pointer module with dlopen, only on
# Xwayland (x11_pointer_loader.cpp). A statically linked program cannot load
# it and goes without.
target_link_libraries(ui_platform_x11 PUBLIC ${CMAKE_DL_LIBS})
if(PELVORAN_STATIC_LINK)
    target_compile_definitions(ui_platform_x11 PRIVATE PELVORAN_NO_POINTER_MODULE=1)
else()
    target_compile_definitions(ui_platform_x11 PRIVATE
        PELVORAN_POINTER_MODULE_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/${pelvoran_pointer_module_subdir}"
        PELVORAN_POINTER_MODULE_SIGNATURE="${pelvoran_pointer_module_signature}")
endif()
