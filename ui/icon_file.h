// A reader for Windows .ico files: the 32-bit images with alpha, as window
// managers take them (X11 _NET_WM_ICON).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

struct IconArgb {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;  // 0xAARRGGBB, straight alpha, top row first
};

// The icon's 32-bit images in file order. Images of other depths and
// PNG-compressed images are skipped. Throws ui::Exception on a
// malformed or truncated file.
std::vector<IconArgb> DecodeIco32(const unsigned char* data, size_t size);

}  // namespace ui
