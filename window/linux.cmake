# HLV_Pelvoran on the X11 backend: how it links Xlib, its icons, its manual
# page, and where `make install` puts them.
include(GNUInstallDirs)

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
    set(pelvoran_static_order Xrandr Xrender Xext X11 xcb Xau Xdmcp)
    set(pelvoran_static_wanted X11 xcb Xau Xdmcp)
    get_target_property(pelvoran_backend_libs ui_platform_x11 INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS pelvoran_backend_libs)
        if(lib MATCHES "X11::([A-Za-z0-9_]+)")
            list(APPEND pelvoran_static_wanted ${CMAKE_MATCH_1})
            if(CMAKE_MATCH_1 STREQUAL "Xrandr")
                list(APPEND pelvoran_static_wanted Xrender Xext)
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
    target_link_libraries(HLV_Pelvoran PRIVATE ${pelvoran_static_libs})
    target_link_options(HLV_Pelvoran PRIVATE -static)
else()
    target_link_libraries(HLV_Pelvoran PRIVATE ui_platform_x11 X11::X11)
endif()

# The icon for menus and docks: PNG files drawn from the program's .ico by a
# small host tool at build time.
set(pelvoran_ico ${PROJECT_SOURCE_DIR}/resources/pelvoran.ico)
set(pelvoran_icon_sizes 16 32 48)
set(pelvoran_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
if(EXISTS ${pelvoran_ico} AND NOT CMAKE_CROSSCOMPILING)
    add_executable(pelvoran-ico-to-png
        ${PROJECT_SOURCE_DIR}/tools/ico_to_png.cpp
        ${PROJECT_SOURCE_DIR}/tools/png_write.cpp
        ${PROJECT_SOURCE_DIR}/ui/icon_file.cpp)
    target_include_directories(pelvoran-ico-to-png PRIVATE ${PROJECT_SOURCE_DIR})
    set(pelvoran_icon_files)
    foreach(size IN LISTS pelvoran_icon_sizes)
        list(APPEND pelvoran_icon_files ${pelvoran_icon_dir}/${size}x${size}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${pelvoran_icon_files}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${pelvoran_icon_dir}
        COMMAND pelvoran-ico-to-png ${pelvoran_ico} ${pelvoran_icon_dir} ${pelvoran_icon_sizes}
        DEPENDS pelvoran-ico-to-png ${pelvoran_ico}
        COMMENT "Drawing the Linux icons from resources/pelvoran.ico"
        VERBATIM)
    add_custom_target(pelvoran_linux_icons ALL DEPENDS ${pelvoran_icon_files})
    foreach(size IN LISTS pelvoran_icon_sizes)
        install(FILES ${pelvoran_icon_dir}/${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME hlv-pelvoran.png)
    endforeach()
endif()

# The manual page, with the project's version in its header.
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/HLV_Pelvoran.1.in
    ${CMAKE_CURRENT_BINARY_DIR}/HLV_Pelvoran.1 @ONLY)

install(TARGETS HLV_Pelvoran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/HLV_Pelvoran.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/hlv-pelvoran.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The module of the Wayland pointer sources, loaded from beside the program.
if(TARGET pelvoran_pointer)
    add_dependencies(HLV_Pelvoran pelvoran_pointer)
endif()
# The GNOME Shell extension the program reads the pointer through on GNOME.
include(${PROJECT_SOURCE_DIR}/gnome-extension/install.cmake)
