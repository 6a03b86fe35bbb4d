# Writes a C++ source that holds one file as a byte array:
#   cmake -DINPUT=FILE -DOUTPUT=SOURCE.cpp -DNAME=IDENTIFIER -P embed_file.cmake
# defines resources::embedded::NAME[] and resources::embedded::NAME_size.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
    message(FATAL_ERROR "${INPUT} is empty")
endif()
math(EXPR size "${digits} / 2")
# Sixteen bytes to a line, each as 0xNN.
string(REPEAT "[0-9a-f]" 32 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "\n([^\n])" "\n    \\1" bytes "${bytes}")
get_filename_component(file_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated from resources/${file_name} at build time. Do not edit.
#include <cstddef>

namespace resources::embedded {

extern const unsigned char ${NAME}[];
extern const size_t ${NAME}_size;

const unsigned char ${NAME}[] = {
    ${bytes}
};
const size_t ${NAME}_size = ${size};

}  // namespace resources::embedded
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
