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
    # The archives, in link order: the backend's X libraries, each followed
    # by what it needs (ui/platform/x11/backend.cmake), then Xlib and below
    # it xcb. A library both need stays only at its last place.
    set(pelvoran_static_order)
    foreach(lib IN LISTS PELVORAN_X11_LIBS)
        list(APPEND pelvoran_static_order ${lib} ${PELVORAN_X11_${lib}_NEEDS})
    endforeach()
    list(APPEND pelvoran_static_order X11 xcb Xau Xdmcp)
    list(REVERSE pelvoran_static_order)
    list(REMOVE_DUPLICATES pelvoran_static_order)
    list(REVERSE pelvoran_static_order)
    foreach(lib IN LISTS pelvoran_static_order)
        find_library(PELVORAN_LIB_${lib}_STATIC NAMES lib${lib}.a)
        if(NOT PELVORAN_LIB_${lib}_STATIC)
            message(STATUS "HLV_Pelvoran: lib${lib}.a not found, linking dynamically")
            set(pelvoran_static_libs)
            break()
        endif()
        list(APPEND pelvoran_static_libs ${PELVORAN_LIB_${lib}_STATIC})
    endforeach()
endif()
if(pelvoran_static_libs)
    # The backend's objects without its link interface, which names the
    # shared libraries.
    target_sources(HLV_Pelvoran PRIVATE $<TARGET_OBJECTS:ui_platform_x11>)
    target_link_libraries(HLV_Pelvoran PRIVATE ${pelvoran_static_libs})
    target_link_options(HLV_Pelvoran PRIVATE -static)
else()
    target_link_libraries(HLV_Pelvoran PRIVATE ui_platform_x11 X11::X11)
endif()
