# Plays one scenario and compares what pelvoran-sim prints with the expected
# output beside it. With PELVORAN_UPDATE_EXPECTED set in the environment the
# expected file is written instead (review the diff before committing it).
# SIM_ARGS: options for pelvoran-sim (the expected output stays the same).
get_filename_component(dir ${SCENARIO} DIRECTORY)
get_filename_component(name ${SCENARIO} NAME_WE)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${SIM} ${SIM_ARGS}
    INPUT_FILE ${SCENARIO}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
    WORKING_DIRECTORY ${WORKDIR})

if(EXISTS ${dir}/${name}.err OR (DEFINED ENV{PELVORAN_UPDATE_EXPECTED} AND NOT rc EQUAL 0))
    set(kind err)
    set(actual "${err}")
    if(rc EQUAL 0)
        message(FATAL_ERROR "${name}: expected a non-zero exit, got 0")
    endif()
else()
    set(kind out)
    set(actual "${out}")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}: exit ${rc}\n${err}")
    endif()
endif()

set(expected_file ${dir}/${name}.${kind})
if(DEFINED ENV{PELVORAN_UPDATE_EXPECTED})
    file(WRITE ${expected_file} "${actual}")
    return()
endif()
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
    file(WRITE ${WORKDIR}/actual.${kind} "${actual}")
    message(FATAL_ERROR "${name}: output differs from ${expected_file}\n--- expected\n${expected}--- actual\n${actual}")
endif()
