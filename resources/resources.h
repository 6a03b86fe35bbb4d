// The pictures and the icon, embedded into the program at build time from the
// files in this folder.
#pragma once

#include <cstddef>

namespace resources {

struct Blob {
    const unsigned char* data;
    size_t size;
};

Blob PinBmp();        // pin.bmp: 20 x 20, 24-bit
Blob UpGlyphBmp();    // up.bmp: 12 x 12, 24-bit
Blob DownGlyphBmp();  // down.bmp: 12 x 12, 24-bit
// pelvoran.ico: seven images. Empty on Windows, where the program's own
// resources hold it and the system reads it from there.
Blob IconIco();

}  // namespace resources
