# The GNOME Shell extension that offers the pointer to the program on GNOME's
# Wayland desktop, installed for every user of the system. Of its two forms
# the one the target's GNOME Shell loads is installed: the legacy form up to
# GNOME 44, ES modules from GNOME 45.
include(GNUInstallDirs)
set(PELVORAN_GNOME_SHELL "auto" CACHE STRING
    "GNOME Shell major version the extension is installed for (auto: the one installed here)")

# The names the extension shares with the program are the program's
# (pointer_names.h): each constant kName there fills @kName@ here.
include(${PROJECT_SOURCE_DIR}/ui/platform/wayland_pointer/pointer_names.cmake)
pelvoran_pointer_names()
# The tests install the built extension into their sessions.
set(PELVORAN_GNOME_UUID ${kGnomeExtensionUuid} CACHE INTERNAL "the GNOME Shell extension's UUID")

set(pelvoran_shell ${PELVORAN_GNOME_SHELL})
if(pelvoran_shell STREQUAL "auto")
    execute_process(COMMAND gnome-shell --version OUTPUT_VARIABLE pelvoran_shell_text
        ERROR_QUIET RESULT_VARIABLE pelvoran_shell_result)
    if(pelvoran_shell_result EQUAL 0 AND pelvoran_shell_text MATCHES "GNOME Shell ([0-9]+)")
        set(pelvoran_shell ${CMAKE_MATCH_1})
    elseif(EXISTS /etc/os-release)
        # No GNOME Shell on the build machine: the release's own. Debian 12
        # ships GNOME 43; later releases and other systems ship 45 or newer.
        file(STRINGS /etc/os-release pelvoran_os REGEX "^(ID|VERSION_ID)=")
        if("ID=debian" IN_LIST pelvoran_os AND "VERSION_ID=\"12\"" IN_LIST pelvoran_os)
            set(pelvoran_shell 43)
        endif()
    endif()
endif()
if(pelvoran_shell MATCHES "^4[34]$")
    set(pelvoran_form legacy)
    set(PELVORAN_GNOME_SHELL_VERSIONS "\"43\", \"44\"")
else()
    set(pelvoran_form esm)
    set(PELVORAN_GNOME_SHELL_VERSIONS "\"45\", \"46\", \"47\", \"48\", \"49\"")
endif()
message(STATUS "GNOME Shell extension: ${pelvoran_form} form (GNOME ${pelvoran_shell})")

# pelvoran_gnome_callers(VAR PATH...): the programs the extension answers,
# as the JavaScript list PROGRAMS holds them.
function(pelvoran_gnome_callers var)
    set(list "")
    foreach(path IN LISTS ARGN)
        string(REPLACE "\\" "\\\\" path "${path}")
        string(REPLACE "'" "\\'" path "${path}")
        list(APPEND list "'${path}'")
    endforeach()
    list(JOIN list ", " joined)
    set(${var} "${joined}" PARENT_SCOPE)
endfunction()
# The extension answers only the program: the installed one; the copy the
# tests install also the build's program and the GNOME source's test, which
# run from the build folder. The installed extension never answers those.
set(pelvoran_installed_program ${CMAKE_INSTALL_FULL_BINDIR}/HLV_Pelvoran)
pelvoran_gnome_callers(PELVORAN_GNOME_CALLERS ${pelvoran_installed_program}
    ${CMAKE_CURRENT_BINARY_DIR}/HLV_Pelvoran
    ${PROJECT_BINARY_DIR}/tests/wayland/wayland_gnome_tests)

# Both forms with the names put in, for the tests (PELVORAN_GNOME_FORMS_DIR),
# and the tests' extension folder for their GNOME sessions
# (PELVORAN_GNOME_TEST_EXTENSION).
set(PELVORAN_GNOME_FORMS_DIR ${PROJECT_BINARY_DIR}/gnome-extension-forms CACHE INTERNAL
    "both forms of the GNOME Shell extension, built: <dir>/esm, <dir>/legacy")
foreach(form esm legacy)
    configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/${form}/extension.js
        ${PELVORAN_GNOME_FORMS_DIR}/${form}/extension.js @ONLY)
endforeach()
set(PELVORAN_GNOME_TEST_EXTENSION
    ${PROJECT_BINARY_DIR}/gnome-extension-test/${PELVORAN_GNOME_UUID} CACHE INTERNAL
    "the extension as the tests install it into their GNOME sessions")
configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/metadata.json.in
    ${PELVORAN_GNOME_TEST_EXTENSION}/metadata.json @ONLY)
configure_file(${PELVORAN_GNOME_FORMS_DIR}/${pelvoran_form}/extension.js
    ${PELVORAN_GNOME_TEST_EXTENSION}/extension.js COPYONLY)

# The installed one, beside its metadata.
pelvoran_gnome_callers(PELVORAN_GNOME_CALLERS ${pelvoran_installed_program})
set(pelvoran_ext_dir ${CMAKE_CURRENT_BINARY_DIR}/gnome-extension/${PELVORAN_GNOME_UUID})
configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/metadata.json.in
    ${pelvoran_ext_dir}/metadata.json @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/${pelvoran_form}/extension.js
    ${pelvoran_ext_dir}/extension.js @ONLY)
install(FILES ${pelvoran_ext_dir}/metadata.json ${pelvoran_ext_dir}/extension.js
    DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions/${PELVORAN_GNOME_UUID})
