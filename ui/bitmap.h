// Pictures as the core draws them, and a reader for Windows BMP files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// Reads an uncompressed 24-bit or 32-bit BMP (bottom-up or top-down; the
// alpha byte of 32-bit pixels is dropped). Throws ui::Exception on
// anything else or on a malformed or truncated file.
Bitmap DecodeBmp(const unsigned char* data, size_t size);

}  // namespace ui
