// A small PNG writer with no library behind it: the image data goes into
// stored (uncompressed) deflate blocks, which every PNG reader accepts.
// Used by the end-to-end driver for screenshots and by the icon converter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngw {

// Encodes `argb` (0xAARRGGBB, rows top first, `stride` pixels apart) as PNG
// bytes: RGBA when `withAlpha`, else RGB with the alpha byte ignored.
std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* argb, int stride,
                               bool withAlpha);

// Writes EncodePng's bytes to `path`; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint32_t* argb, int stride,
              bool withAlpha);

}  // namespace pngw
