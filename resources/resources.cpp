// The embedded files, as the byte arrays the build made of them.
#include "resources/resources.h"

#include "resources/embedded.h"

namespace resources {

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
