# The Wayland pointer sources: a module the X11 backend loads with dlopen
# only on Xwayland, so that a program on an X11 desktop maps none of their
# code. It sits beside the program in the build and in a private folder when
# installed (pelvoran_pointer_module_subdir of the library folder). A
# statically linked program cannot load it, so then it is not built.
include(GNUInstallDirs)
set(pelvoran_pointer_module_subdir pelvoran)
# The sources themselves, for the module and for their tests.
add_library(pelvoran_pointer_sources STATIC
    ${CMAKE_CURRENT_LIST_DIR}/pointer_sources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_hyprland.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_kwin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_kwin_script.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_gnome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_bus.cpp)
target_include_directories(pelvoran_pointer_sources PUBLIC ${PROJECT_SOURCE_DIR})
# The module carries its own copy of posix's clock: it is loaded with
# RTLD_LOCAL into a program that exports nothing, so it cannot call the
# program's. Both read the same monotonic clock, so the times it gives
# (silent_due_ns) compare with the backend's.
target_link_libraries(pelvoran_pointer_sources PUBLIC ui_platform_posix ${CMAKE_DL_LIBS})
set_target_properties(pelvoran_pointer_sources PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# The fingerprint of the module's calling interface, which the module's
# table carries and the backend's loader compares with its own: a module
# built from another version of pointer_module.h is refused.
file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/pointer_module.h pelvoran_pointer_module_signature)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/pointer_module.h)
target_compile_definitions(pelvoran_pointer_sources PRIVATE
    PELVORAN_POINTER_MODULE_SIGNATURE="${pelvoran_pointer_module_signature}")

# The cursor capture source (pointer_capture.cpp) speaks Wayland protocols
# whose code wayland-scanner writes at build time from the descriptions of
# the wayland-protocols package (ext-image-copy-capture needs 1.37 or newer)
# and of libwayland-dev (the core protocol: its interfaces are the module's
# own, as libwayland-client is loaded with dlopen, not linked).
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_get_variable(pelvoran_wayland_protocols_dir wayland-protocols pkgdatadir)
    pkg_get_variable(pelvoran_wayland_scanner wayland-scanner wayland_scanner)
    pkg_get_variable(pelvoran_wayland_data_dir wayland-scanner pkgdatadir)
endif()
set(pelvoran_capture_xml
    ${pelvoran_wayland_data_dir}/wayland.xml
    ${pelvoran_wayland_protocols_dir}/staging/ext-image-capture-source/ext-image-capture-source-v1.xml
    # (only for the interface the one above names for a window's source)
    ${pelvoran_wayland_protocols_dir}/staging/ext-foreign-toplevel-list/ext-foreign-toplevel-list-v1.xml
    ${pelvoran_wayland_protocols_dir}/staging/ext-image-copy-capture/ext-image-copy-capture-v1.xml
    ${pelvoran_wayland_protocols_dir}/unstable/xdg-output/xdg-output-unstable-v1.xml)
set(pelvoran_capture_missing "")
if(NOT pelvoran_wayland_scanner OR NOT EXISTS "${pelvoran_wayland_scanner}")
    set(pelvoran_capture_missing "wayland-scanner (Debian: libwayland-dev)")
endif()
foreach(xml IN LISTS pelvoran_capture_xml)
    if(NOT pelvoran_capture_missing AND NOT EXISTS "${xml}")
        set(pelvoran_capture_missing "${xml} (Debian: libwayland-dev, and wayland-protocols 1.37 \
or newer: on Debian 12 apt-get install -t bookworm-backports wayland-protocols)")
    endif()
endforeach()
if(pelvoran_capture_missing)
    message(FATAL_ERROR "The Wayland pointer module's cursor capture source needs "
        "${pelvoran_capture_missing}")
endif()
set(pelvoran_capture_gen ${PROJECT_BINARY_DIR}/wayland_pointer_gen)
set(pelvoran_capture_code "")
foreach(xml IN LISTS pelvoran_capture_xml)
    get_filename_component(proto ${xml} NAME_WE)
    add_custom_command(
        OUTPUT ${pelvoran_capture_gen}/${proto}-client-protocol.h ${pelvoran_capture_gen}/${proto}-protocol.c
        COMMAND ${CMAKE_COMMAND} -E make_directory ${pelvoran_capture_gen}
        COMMAND ${pelvoran_wayland_scanner} client-header ${xml}
            ${pelvoran_capture_gen}/${proto}-client-protocol.h
        COMMAND ${pelvoran_wayland_scanner} private-code ${xml}
            ${pelvoran_capture_gen}/${proto}-protocol.c
        DEPENDS ${xml}
        VERBATIM)
    list(APPEND pelvoran_capture_code ${pelvoran_capture_gen}/${proto}-client-protocol.h
        ${pelvoran_capture_gen}/${proto}-protocol.c)
endforeach()
target_sources(pelvoran_pointer_sources PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/pointer_capture.cpp ${pelvoran_capture_code})
# Only the headers of libwayland-client: the source loads the library itself.
target_include_directories(pelvoran_pointer_sources PRIVATE ${pelvoran_capture_gen})
pkg_get_variable(pelvoran_wayland_client_includedir wayland-client includedir)
if(pelvoran_wayland_client_includedir)
    target_include_directories(pelvoran_pointer_sources SYSTEM PRIVATE
        ${pelvoran_wayland_client_includedir})
endif()
if(NOT PELVORAN_STATIC_LINK)
    add_library(pelvoran_pointer MODULE ${CMAKE_CURRENT_LIST_DIR}/pointer_module.cpp)
    target_link_libraries(pelvoran_pointer PRIVATE pelvoran_pointer_sources)
    set_target_properties(pelvoran_pointer PROPERTIES
        PREFIX "" OUTPUT_NAME pelvoran-pointer
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/window)
    install(TARGETS pelvoran_pointer LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${pelvoran_pointer_module_subdir})
endif()
