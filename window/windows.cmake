# HLV_Pelvoran.exe on the Win32 backend: the resources (icon, version,
# manifest) and a static link, so the program needs no DLL beyond
# those Windows ships. `add_executable(... WIN32 ...)` already makes it a GUI
# program (-mwindows) with the ordinary `main` entry.
target_link_libraries(HLV_Pelvoran PRIVATE ui_platform_win32)
# What the program does with an exception nothing caught: a matter of the
# program and its runtime, not of the window system.
target_sources(HLV_Pelvoran PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/windows_terminate.cpp)

set(PELVORAN_RC_DIR ${PROJECT_SOURCE_DIR}/resources/windows)
set(PELVORAN_RES_OBJ ${CMAKE_CURRENT_BINARY_DIR}/HLV_Pelvoran_res.o)
if(NOT CMAKE_RC_COMPILER)
    string(REGEX REPLACE "g\\+\\+(-[a-z0-9]+)?$" "windres" PELVORAN_WINDRES_GUESS "${CMAKE_CXX_COMPILER}")
    find_program(CMAKE_RC_COMPILER NAMES ${PELVORAN_WINDRES_GUESS} windres REQUIRED)
endif()

# The version numbers come from the project, the copyright and the makers'
# name from the licence's copyright line, through a generated header.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE PELVORAN_COPYRIGHT_LINE REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
if(NOT PELVORAN_COPYRIGHT_LINE MATCHES "^Copyright \\(c\\) [0-9]+ (.+)$")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR NAME\"")
endif()
set(PELVORAN_COMPANY "${CMAKE_MATCH_1}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/pelvoran_version.h CONTENT
"#define PELVORAN_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0
#define PELVORAN_VERSION_TEXT \"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0\"
#define PELVORAN_COMPANY \"${PELVORAN_COMPANY}\"
#define PELVORAN_COPYRIGHT \"${PELVORAN_COPYRIGHT_LINE}\"
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

add_custom_command(
    OUTPUT ${PELVORAN_RES_OBJ}
    COMMAND ${CMAKE_RC_COMPILER} -O coff
            -I ${PELVORAN_RC_DIR} -I ${CMAKE_CURRENT_BINARY_DIR}
            -i ${PELVORAN_RC_DIR}/pelvoran.rc -o ${PELVORAN_RES_OBJ}
    DEPENDS ${PELVORAN_RC_DIR}/pelvoran.rc
            ${PELVORAN_RC_DIR}/pelvoran.manifest
            ${PROJECT_SOURCE_DIR}/resources/pelvoran.ico
            ${CMAKE_CURRENT_BINARY_DIR}/pelvoran_version.h
    COMMENT "Compiling the Windows resources"
    VERBATIM)
set_source_files_properties(${PELVORAN_RES_OBJ} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
target_sources(HLV_Pelvoran PRIVATE ${PELVORAN_RES_OBJ})

target_link_options(HLV_Pelvoran PRIVATE -static -static-libgcc -static-libstdc++)
