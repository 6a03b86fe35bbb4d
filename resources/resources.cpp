// The embedded files, as the byte arrays the build made of them.
#include "resources/resources.h"

namespace resources {
namespace embedded {

extern const unsigned char pin_bmp[];
extern const size_t pin_bmp_size;
extern const unsigned char up_bmp[];
extern const size_t up_bmp_size;
extern const unsigned char down_bmp[];
extern const size_t down_bmp_size;
#ifndef PELVORAN_ICON_IN_PROGRAM_RESOURCES
extern const unsigned char pelvoran_ico[];
extern const size_t pelvoran_ico_size;
#endif

}  // namespace embedded

Blob PinBmp() {
    return {embedded::pin_bmp, embedded::pin_bmp_size};
}
Blob UpGlyphBmp() {
    return {embedded::up_bmp, embedded::up_bmp_size};
}
Blob DownGlyphBmp() {
    return {embedded::down_bmp, embedded::down_bmp_size};
}
Blob IconIco() {
#ifdef PELVORAN_ICON_IN_PROGRAM_RESOURCES
    return {nullptr, 0};
#else
    return {embedded::pelvoran_ico, embedded::pelvoran_ico_size};
#endif
}

}  // namespace resources
