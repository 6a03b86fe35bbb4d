# The GNOME Shell extension that offers the pointer to the program on GNOME's
# Wayland desktop, installed for every user of the system. Of its two forms
# the one the target's GNOME Shell loads is installed (shell-versions says
# which majors each form is for).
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
        # ships GNOME 43; later releases and other systems ship 45 or newer
        # (the newest form below).
        file(STRINGS /etc/os-release pelvoran_os REGEX "^(ID|VERSION_ID)=")
        if("ID=debian" IN_LIST pelvoran_os AND "VERSION_ID=\"12\"" IN_LIST pelvoran_os)
            set(pelvoran_shell 43)
        endif()
    endif()
endif()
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
# pelvoran_gnome_gate(): what both forms share, for the forms' extension.js:
# the caller check (caller_gate.js) with the programs of
# PELVORAN_GNOME_CALLERS put in, as PELVORAN_GNOME_GATE, and the object on
# the bus (pointer_service.js) with the names put in, as
# PELVORAN_GNOME_SERVICE.
macro(pelvoran_gnome_gate)
    file(READ ${PROJECT_SOURCE_DIR}/gnome-extension/caller_gate.js pelvoran_gate)
    string(CONFIGURE "${pelvoran_gate}" PELVORAN_GNOME_GATE @ONLY)
    file(READ ${PROJECT_SOURCE_DIR}/gnome-extension/pointer_service.js pelvoran_service)
    string(CONFIGURE "${pelvoran_service}" PELVORAN_GNOME_SERVICE @ONLY)
endmacro()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/gnome-extension/caller_gate.js
    ${PROJECT_SOURCE_DIR}/gnome-extension/pointer_service.js)
# The extension answers only the program. The installed one answers the
# installed program alone; the copies the build makes for the tests (every
# form, below) also the build's program and the GNOME source's test, which
# run from the build folder.
set(pelvoran_installed_program ${CMAKE_INSTALL_FULL_BINDIR}/HLV_Pelvoran)
pelvoran_gnome_callers(PELVORAN_GNOME_CALLERS ${pelvoran_installed_program}
    ${CMAKE_CURRENT_BINARY_DIR}/HLV_Pelvoran
    ${PROJECT_BINARY_DIR}/tests/wayland/wayland_gnome_tests)
pelvoran_gnome_gate()

# Each form, with its list of majors, from the one table both the build and
# the tests read. Every form is built (the tests install the one their
# shell needs, gnome-extension/<form>/<UUID>); the installed one is the
# form whose list holds the target's major.
set(pelvoran_ext_root ${CMAKE_CURRENT_BINARY_DIR}/gnome-extension)
file(STRINGS ${PROJECT_SOURCE_DIR}/gnome-extension/shell-versions pelvoran_forms REGEX "^[a-z]+ ")
set(pelvoran_form "")
set(pelvoran_newest_form "")
set(pelvoran_newest 0)
foreach(line IN LISTS pelvoran_forms)
    string(REPLACE " " ";" words "${line}")
    list(POP_FRONT words form)
    list(TRANSFORM words PREPEND "\"")
    list(TRANSFORM words APPEND "\"")
    list(JOIN words ", " PELVORAN_GNOME_SHELL_VERSIONS)
    configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/metadata.json.in
        ${pelvoran_ext_root}/${form}/${PELVORAN_GNOME_UUID}/metadata.json @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/${form}/extension.js
        ${pelvoran_ext_root}/${form}/${PELVORAN_GNOME_UUID}/extension.js @ONLY)
    string(REPLACE " " ";" majors "${line}")
    list(POP_FRONT majors)
    if("${pelvoran_shell}" IN_LIST majors)
        set(pelvoran_form ${form})
    endif()
    list(GET majors -1 last)
    if(last GREATER pelvoran_newest)
        set(pelvoran_newest ${last})
        set(pelvoran_newest_form ${form})
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/shell-versions
    ${pelvoran_ext_root}/shell-versions COPYONLY)
if(NOT pelvoran_form)
    # A shell newer than every list (or none known): the newest form. Its
    # list lacks that major, so the shell will call the extension out of
    # date; the program says so, and the tests fail on such a shell.
    if(pelvoran_shell MATCHES "^[0-9]+$")
        message(WARNING "GNOME Shell ${pelvoran_shell} is in no list of gnome-extension/shell-versions: "
            "the extension is installed in its newest form, which that shell calls out of date")
    endif()
    set(pelvoran_form ${pelvoran_newest_form})
endif()
message(STATUS "GNOME Shell extension: ${pelvoran_form} form (GNOME ${pelvoran_shell})")
set(PELVORAN_GNOME_FORM ${pelvoran_form} CACHE INTERNAL "the form of the extension that is installed")

# Both forms with the names put in, as the gjs tests load them
# (PELVORAN_GNOME_FORMS_DIR: <dir>/esm, <dir>/legacy).
set(PELVORAN_GNOME_FORMS_DIR ${PROJECT_BINARY_DIR}/gnome-extension-forms CACHE INTERNAL
    "both forms of the GNOME Shell extension, built: <dir>/esm, <dir>/legacy")
foreach(form esm legacy)
    configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/${form}/extension.js
        ${PELVORAN_GNOME_FORMS_DIR}/${form}/extension.js @ONLY)
endforeach()
# The installed one: the form for the target's major, answering the
# installed program only.
pelvoran_gnome_callers(PELVORAN_GNOME_CALLERS ${pelvoran_installed_program})
pelvoran_gnome_gate()
set(pelvoran_ext_dir ${CMAKE_CURRENT_BINARY_DIR}/gnome-extension-installed/${PELVORAN_GNOME_UUID})
configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/metadata.json.in
    ${pelvoran_ext_dir}/metadata.json @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/gnome-extension/${pelvoran_form}/extension.js
    ${pelvoran_ext_dir}/extension.js @ONLY)
install(FILES ${pelvoran_ext_dir}/metadata.json ${pelvoran_ext_dir}/extension.js
    DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions/${PELVORAN_GNOME_UUID})
