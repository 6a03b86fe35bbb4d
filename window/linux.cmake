# What HLV_Pelvoran brings to a desktop that follows the freedesktop.org
# layout, whatever backend it is built on: its icons, its manual page, its
# menu entry, and where `make install` puts them.
include(GNUInstallDirs)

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
