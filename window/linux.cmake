# What the Linux program needs beyond its sources: how it links Xlib, its
# icons, and where `make install` puts it.
include(GNUInstallDirs)

# A fully static program keeps about half the resident memory of a dynamic
# one: only the pages of libc and Xlib it really uses are mapped, where the
# shared libraries bring whole blocks of pages in. Sanitizer builds cannot
# link statically and use the shared libraries.
option(PELVORAN_STATIC_X11 "Link HLV_Pelvoran statically on Linux (smaller resident memory)" ON)
set(pelvoran_static_libs)
if(PELVORAN_STATIC_X11 AND NOT PELVORAN_SANITIZE)
    foreach(lib X11 xcb Xau Xdmcp)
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
    target_link_libraries(HLV_Pelvoran PRIVATE ${pelvoran_static_libs})
    target_link_options(HLV_Pelvoran PRIVATE -static)
else()
    find_package(X11 REQUIRED)  # imported targets are local to a folder
    target_link_libraries(HLV_Pelvoran PRIVATE X11::X11)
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

install(TARGETS HLV_Pelvoran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/hlv-pelvoran.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
