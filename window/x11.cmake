# HLV_Pelvoran on the X11 backend: how it links the backend and Xlib.
#
# The program links the system's shared libraries: a security fix to libX11
# or libc reaches it with the system's update, and of their pages it keeps
# private only what it writes (its USS, see docs/performance.md).
#
# PELVORAN_STATIC_LINK links libc and the X libraries into the program instead,
# for running one file on machines without them. Such a program never gets
# the system's fixes, and its libc still loads the running system's NSS
# modules with dlopen when Xlib resolves a host name (DISPLAY=host:N, as SSH
# X forwarding sets), which breaks when that libc differs from the one linked
# in. Sanitizer builds cannot link statically and stay dynamic.
option(PELVORAN_STATIC_LINK "Link HLV_Pelvoran statically on Linux (not for distributions; see README)" OFF)

find_package(X11 REQUIRED)  # imported targets are local to a folder
set(pelvoran_static_libs)
if(PELVORAN_STATIC_LINK AND NOT PELVORAN_SANITIZE)
    # The archives, in link order: the X libraries the backend links (such as
    # X11::Xrandr), what each of those needs, then Xlib and below it xcb.
    set(pelvoran_static_order Xi Xrandr Xrender Xext X11 xcb Xau Xdmcp)
    set(pelvoran_static_wanted X11 xcb Xau Xdmcp)
    get_target_property(pelvoran_backend_libs ui_platform_x11 INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS pelvoran_backend_libs)
        if(lib MATCHES "X11::([A-Za-z0-9_]+)")
            list(APPEND pelvoran_static_wanted ${CMAKE_MATCH_1})
            if(CMAKE_MATCH_1 STREQUAL "Xrandr")
                list(APPEND pelvoran_static_wanted Xrender Xext)
            elseif(CMAKE_MATCH_1 STREQUAL "Xi")
                list(APPEND pelvoran_static_wanted Xext)
            endif()
        endif()
    endforeach()
    foreach(lib IN LISTS pelvoran_static_order)
        list(FIND pelvoran_static_wanted ${lib} at)
        if(at EQUAL -1)
            continue()
        endif()
        list(REMOVE_ITEM pelvoran_static_wanted ${lib})
        find_library(PELVORAN_LIB_${lib}_STATIC NAMES lib${lib}.a)
        if(NOT PELVORAN_LIB_${lib}_STATIC)
            message(STATUS "HLV_Pelvoran: lib${lib}.a not found, linking dynamically")
            set(pelvoran_static_libs)
            break()
        endif()
        list(APPEND pelvoran_static_libs ${PELVORAN_LIB_${lib}_STATIC})
    endforeach()
    if(pelvoran_static_libs AND pelvoran_static_wanted)
        message(STATUS "HLV_Pelvoran: no static link order known for "
            "${pelvoran_static_wanted}, linking dynamically")
        set(pelvoran_static_libs)
    endif()
endif()
if(pelvoran_static_libs)
    # The backend's objects without its link interface, which names the
    # shared libraries.
    target_sources(HLV_Pelvoran PRIVATE $<TARGET_OBJECTS:ui_platform_x11>)
    target_link_libraries(HLV_Pelvoran PRIVATE ui_platform_posix ${pelvoran_static_libs})
    target_link_options(HLV_Pelvoran PRIVATE -static)
else()
    target_link_libraries(HLV_Pelvoran PRIVATE ui_platform_x11 X11::X11)
endif()
