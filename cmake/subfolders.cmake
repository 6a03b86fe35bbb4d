# pelvoran_add_subfolders() adds every folder below the current one that has
# its own CMakeLists.txt.
#
# What a test group needs and does not find is recorded, never dropped in
# silence: pelvoran_report_missing() at the end of the configure step names
# it. With PELVORAN_ALL_TESTS (what `make test` sets) a missing library or
# tool stops the configure step with that list instead, so that a test group
# is never left out of a run that promises all of them.
#
# A folder that cannot be built without a library says so first thing:
#   pelvoran_needs(GTest GTest_FOUND)
# When the variable named second is false, the folder is left out (the macro
# returns from the folder's CMakeLists.txt) and recorded.
#
# A test group inside a folder that needs a tool records it the same way:
#   pelvoran_require(xfwm4 PELVORAN_WM_xfwm4 e2e.x11.wm.xfwm4)
# and registers its tests only when the variable is true.

# pelvoran_require(WHAT FOUND_VARIABLE GROUP...): records that GROUP needs
# WHAT when the variable FOUND_VARIABLE is false.
function(pelvoran_require what found_variable)
    if(NOT ${found_variable})
        get_property(known GLOBAL PROPERTY PELVORAN_MISSING)
        if(NOT what IN_LIST known)
            set_property(GLOBAL APPEND PROPERTY PELVORAN_MISSING ${what})
        endif()
        set_property(GLOBAL APPEND PROPERTY "PELVORAN_MISSING_FOR_${what}" ${ARGN})
    endif()
endfunction()

macro(pelvoran_needs library found_variable)
    if(NOT ${found_variable})
        file(RELATIVE_PATH pelvoran_folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        pelvoran_require(${library} ${found_variable} ${pelvoran_folder})
        return()
    endif()
endmacro()

function(pelvoran_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Names every library or tool recorded as missing, with the groups it would
# have let in; stops the configure step when PELVORAN_ALL_TESTS is on.
function(pelvoran_report_missing)
    get_property(missing GLOBAL PROPERTY PELVORAN_MISSING)
    if(NOT missing)
        return()
    endif()
    set(lines)
    foreach(what IN LISTS missing)
        get_property(groups GLOBAL PROPERTY "PELVORAN_MISSING_FOR_${what}")
        list(JOIN groups ", " groups)
        string(APPEND lines "\n  ${what} not found, left out: ${groups}")
    endforeach()
    if(PELVORAN_ALL_TESTS)
        message(FATAL_ERROR "Every test group is to run (PELVORAN_ALL_TESTS), but some "
            "cannot:${lines}\n`make deps-test` installs what they need.")
    endif()
    message(STATUS "Test groups left out:${lines}")
endfunction()
