// The byte arrays the build makes of the embedded files (embed_file.cmake).
// Where the icon is the program's own Windows resource, pelvoran_ico is not
// built and must not be used.
#pragma once

#include <cstddef>

namespace resources::embedded {

extern const unsigned char pin_bmp[];
extern const size_t pin_bmp_size;
extern const unsigned char up_bmp[];
extern const size_t up_bmp_size;
extern const unsigned char down_bmp[];
extern const size_t down_bmp_size;
extern const unsigned char pelvoran_ico[];
extern const size_t pelvoran_ico_size;

}  // namespace resources::embedded
