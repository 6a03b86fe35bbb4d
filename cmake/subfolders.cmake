# pelvoran_add_subfolders() adds every folder below the current one that has
# its own CMakeLists.txt, then names in one note the folders that left
# themselves out for want of a library.
#
# A folder that cannot be built without a library says so first thing:
#   pelvoran_needs(GTest GTest_FOUND)
# When the variable named second is false, the folder is left out (the macro
# returns from the folder's CMakeLists.txt) and named in the note.
macro(pelvoran_needs library found_variable)
    if(NOT ${found_variable})
        get_filename_component(pelvoran_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
        set_property(GLOBAL APPEND PROPERTY PELVORAN_LEFT_OUT_${library} ${pelvoran_folder})
        set_property(GLOBAL APPEND PROPERTY PELVORAN_LEFT_OUT_LIBRARIES ${library})
        return()
    endif()
endmacro()

function(pelvoran_add_subfolders)
    set_property(GLOBAL PROPERTY PELVORAN_LEFT_OUT_LIBRARIES)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
    file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    get_property(libraries GLOBAL PROPERTY PELVORAN_LEFT_OUT_LIBRARIES)
    list(REMOVE_DUPLICATES libraries)
    foreach(library IN LISTS libraries)
        get_property(skipped GLOBAL PROPERTY PELVORAN_LEFT_OUT_${library})
        set_property(GLOBAL PROPERTY PELVORAN_LEFT_OUT_${library})
        list(JOIN skipped ", " skipped)
        message(STATUS "${here}: ${library} not found, left out: ${skipped}")
    endforeach()
endfunction()
