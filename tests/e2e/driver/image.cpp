#include "tests/e2e/driver/image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "tests/support/bmp_writer.h"
#include "tools/png_write.h"
#include "ui/bitmap.h"

bool ReadBmp(const std::string& path, Image& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    try {
        ui::Bitmap bmp = ui::DecodeBmp(bytes.data(), bytes.size());
        out.width = bmp.width;
        out.height = bmp.height;
        out.pixels = std::move(bmp.pixels);
        return true;
    } catch (const std::runtime_error& e) {
        why = std::string(e.what()) + ": " + path;
        return false;
    }
}

bool WriteBmp(const std::string& path, const Image& image) {
    return WriteBmp24(path, image.pixels, image.width, image.height);
}

bool WritePng(const std::string& path, const Image& image) {
    return pngw::WritePng(path, image.width, image.height, image.pixels.data(), image.width, false);
}

Difference Compare(const Image& expected, const Image& actual) {
    Difference d;
    d.sameSize = expected.width == actual.width && expected.height == actual.height;
    if (!d.sameSize) return d;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const uint32_t e = expected.At(x, y) & 0xFFFFFF, a = actual.At(x, y) & 0xFFFFFF;
            if (e == a) continue;
            if (d.count++ == 0) {
                d.firstX = x;
                d.firstY = y;
                d.expected = e;
                d.actual = a;
            }
        }
    }
    return d;
}

Image Crop(const Image& big, int x, int y, int width, int height) {
    Image out;
    if (x < 0 || y < 0 || x + width > big.width || y + height > big.height) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            out.pixels[size_t(row) * size_t(width) + size_t(col)] = big.At(x + col, y + row);
    return out;
}
