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
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# The fingerprint of the module's calling interface, which the module's
# table carries and the backend's loader compares with its own: a module
# built from another version of pointer_module.h is refused.
file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/pointer_module.h pelvoran_pointer_module_signature)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/pointer_module.h)
target_compile_definitions(pelvoran_pointer_sources PRIVATE
    PELVORAN_POINTER_MODULE_SIGNATURE="${pelvoran_pointer_module_signature}")
if(NOT PELVORAN_STATIC_LINK)
    add_library(pelvoran_pointer MODULE ${CMAKE_CURRENT_LIST_DIR}/pointer_module.cpp)
    target_link_libraries(pelvoran_pointer PRIVATE pelvoran_pointer_sources)
    set_target_properties(pelvoran_pointer PROPERTIES
        PREFIX "" OUTPUT_NAME pelvoran-pointer
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/window)
    install(TARGETS pelvoran_pointer LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${pelvoran_pointer_module_subdir})
endif()
