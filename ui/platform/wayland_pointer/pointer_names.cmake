# pelvoran_pointer_names(): sets a variable for each name in pointer_names.h,
# named as the constant (kPointerObjectPath, ...), to its value, for the
# JavaScript the build and the tests fill in with them.
function(pelvoran_pointer_names)
    set(file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pointer_names.h)
    file(STRINGS ${file} lines REGEX " k[A-Za-z]+ = \"[^\"]*\";")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ".* (k[A-Za-z]+) = \"([^\"]*)\";.*" "\\1;\\2" pair "${line}")
        list(GET pair 0 key)
        list(GET pair 1 value)
        set(${key} "${value}" PARENT_SCOPE)
        list(APPEND found ${key})
    endforeach()
    foreach(name kGnomeExtensionUuid kPointerObjectPath kPointerInterface kGnomePositionMethod
            kGnomeWatchMethod kGnomeMovedSignal)
        if(NOT name IN_LIST found)
            message(FATAL_ERROR "${file}: no \"${name} = ...;\" found")
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
