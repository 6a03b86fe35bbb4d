// Reading the 32-bit images of a .ico file, every field checked against the
// file size.
#include "ui/icon_file.h"

#include <cstring>
#include <string>

#include "ui/errors.h"
#include "ui/little_endian.h"

namespace ui {
namespace {

constexpr size_t kDirHeaderSize = 6;
constexpr size_t kDirEntrySize = 16;
constexpr int64_t kMaxSide = 1024;

[[noreturn]] void Fail(const std::string& why) {
    throw Exception("Symbol ungültig: " + why);
}

constexpr auto U16 = ReadU16;
constexpr auto U32 = ReadU32;

// One image stored as a DIB: a BITMAPINFOHEADER whose height counts the colour
// rows and the AND-mask rows, then the colour rows bottom-up. For 32-bit
// images the alpha byte is the mask; the AND mask after them is not needed.
bool DecodeImage(const unsigned char* img, uint32_t size, IconArgb& out) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G'};
    if (size >= 4 && std::memcmp(img, kPng, 4) == 0) return false;  // PNG images: skipped
    if (size < 40) Fail("Bildkopf zu kurz");
    const uint32_t headerSize = U32(img);
    if (headerSize < 40 || headerSize > size) Fail("Bildkopf von falscher Größe");
    const int64_t width = static_cast<int32_t>(U32(img + 4));
    const int64_t doubleHeight = static_cast<int32_t>(U32(img + 8));
    const uint32_t bits = U16(img + 14);
    const uint32_t compression = U32(img + 16);
    const uint32_t colorsUsed = U32(img + 32);
    if (width <= 0 || width > kMaxSide || doubleHeight <= 0 || doubleHeight > 2 * kMaxSide ||
        doubleHeight % 2 != 0)
        Fail("falsche Bildgröße");
    if (bits != 32) return false;
    if (compression != 0) Fail("komprimiertes 32-Bit-Bild");
    if (colorsUsed > 256) Fail("falsche Zahl der Farben");
    const int64_t height = doubleHeight / 2;
    const int64_t pixels = headerSize + int64_t{colorsUsed} * 4;
    if (pixels + width * height * 4 > size) Fail("Bilddaten reichen über ihren Eintrag hinaus");

    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.argb.resize(static_cast<size_t>(width * height));
    for (int64_t y = 0; y < height; ++y) {
        const unsigned char* row = img + pixels + (height - 1 - y) * width * 4;
        for (int64_t x = 0; x < width; ++x) {
            const unsigned char* p = row + x * 4;  // B, G, R, A
            out.argb[static_cast<size_t>(y * width + x)] =
                (static_cast<uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
        }
    }
    return true;
}

}  // namespace

std::vector<IconArgb> DecodeIco32(const unsigned char* data, size_t size) {
    if (data == nullptr || size < kDirHeaderSize) Fail("Datei zu kurz");
    if (U16(data) != 0 || U16(data + 2) != 1) Fail("keine Symboldatei");
    const uint32_t count = U16(data + 4);
    if (count == 0) Fail("keine Bilder");
    if (kDirHeaderSize + count * kDirEntrySize > size)
        Fail("Verzeichnis reicht über das Dateiende hinaus");

    std::vector<IconArgb> images;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + kDirHeaderSize + i * kDirEntrySize;
        const uint32_t length = U32(entry + 8);
        const uint32_t offset = U32(entry + 12);
        if (offset < kDirHeaderSize + count * kDirEntrySize ||
            uint64_t{offset} + uint64_t{length} > size)
            Fail("Bild " + std::to_string(i) + " reicht über das Dateiende hinaus");
        IconArgb image;
        if (DecodeImage(data + offset, length, image)) images.push_back(std::move(image));
    }
    return images;
}

}  // namespace ui
