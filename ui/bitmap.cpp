// Reading uncompressed BMP files, every field checked against the file size.
#include "ui/bitmap.h"

#include <cstdlib>
#include <string>

#include "ui/errors.h"
#include "ui/little_endian.h"

namespace ui {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr int64_t kMaxSide = 1 << 15;  // far above any picture we draw

[[noreturn]] void Fail(const std::string& why) {
    throw Exception("Bitmap ungültig: " + why);
}

constexpr auto U16 = ReadU16;
constexpr auto U32 = ReadU32;

}  // namespace

Bitmap DecodeBmp(const unsigned char* data, size_t size) {
    if (data == nullptr || size < kFileHeaderSize + 40) Fail("Datei zu kurz");
    if (data[0] != 'B' || data[1] != 'M') Fail("keine BMP-Datei");
    const uint32_t pixelOffset = U32(data + 10);
    const unsigned char* info = data + kFileHeaderSize;
    const uint32_t infoSize = U32(info);
    // BITMAPINFOHEADER and its later versions; the old 12-byte header is not read.
    if (infoSize < 40 || infoSize > size - kFileHeaderSize) Fail("Kopf von falscher Größe");
    const int64_t width = static_cast<int32_t>(U32(info + 4));
    const int64_t rawHeight = static_cast<int32_t>(U32(info + 8));
    const uint32_t planes = U16(info + 12);
    const uint32_t bits = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    if (planes != 1) Fail("falsche Zahl der Ebenen");
    if (bits != 24 && bits != 32) Fail("nur Bilder mit 24 oder 32 Bit je Pixel werden gelesen");
    if (compression != 0) Fail("komprimierte Bilder werden nicht gelesen");
    const int64_t height = std::llabs(rawHeight);
    if (width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide)
        Fail("falsche Bildgröße");

    const int64_t bytesPerPixel = bits / 8;
    const int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    if (pixelOffset < kFileHeaderSize + infoSize ||
        static_cast<uint64_t>(pixelOffset) + static_cast<uint64_t>(stride * height) > size)
        Fail("Bilddaten reichen über das Dateiende hinaus");

    Bitmap bmp;
    bmp.width = static_cast<int32_t>(width);
    bmp.height = static_cast<int32_t>(height);
    bmp.pixels.resize(static_cast<size_t>(width * height));
    const bool bottomUp = rawHeight > 0;
    for (int64_t y = 0; y < height; ++y) {
        const unsigned char* row = data + pixelOffset + (bottomUp ? height - 1 - y : y) * stride;
        uint32_t* out = &bmp.pixels[static_cast<size_t>(y * width)];
        for (int64_t x = 0; x < width; ++x) {
            const unsigned char* p = row + x * bytesPerPixel;
            out[x] = (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
        }
    }
    return bmp;
}

}  // namespace ui
