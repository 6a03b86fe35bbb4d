// The program's pictures with one of them cut short, for the tests of a
// window that cannot be built: the real embedded files, except the one
// CutResource names, of which only the first half is handed out.
#include "tests/window/cut_resources.h"

#include "resources/embedded.h"

namespace resources {

Resource CutResource = Resource::None;

namespace {
Blob Maybe(Resource which, const unsigned char* data, size_t size) {
    return {data, CutResource == which ? size / 2 : size};
}
}  // namespace

Blob PinBmp() {
    return Maybe(Resource::Pin, embedded::pin_bmp, embedded::pin_bmp_size);
}
Blob UpGlyphBmp() {
    return Maybe(Resource::UpGlyph, embedded::up_bmp, embedded::up_bmp_size);
}
Blob DownGlyphBmp() {
    return Maybe(Resource::DownGlyph, embedded::down_bmp, embedded::down_bmp_size);
}
Blob IconIco() {
    return Maybe(Resource::Icon, embedded::pelvoran_ico, embedded::pelvoran_ico_size);
}

}  // namespace resources
