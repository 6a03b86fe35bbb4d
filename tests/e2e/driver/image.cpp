#include "tests/e2e/driver/image.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/png_write.h"

namespace {

uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}

void Put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

bool ReadBmp(const std::string& path, Image& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        why = "not a BMP file: " + path;
        return false;
    }
    const uint32_t offset = Le(b, 10, 4);
    const int32_t width = int32_t(Le(b, 18, 4));
    const int32_t rawHeight = int32_t(Le(b, 22, 4));
    const uint32_t bpp = Le(b, 28, 2), compression = Le(b, 30, 4);
    const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if ((bpp != 24 && bpp != 32) || (compression != 0 && compression != 3) || width <= 0) {
        why = "unsupported BMP: " + path;
        return false;
    }
    const size_t rowBytes = (size_t(width) * (bpp / 8) + 3) & ~size_t(3);
    if (offset + rowBytes * size_t(height) > b.size()) {
        why = "truncated BMP: " + path;
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.assign(size_t(width) * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = offset + rowBytes * size_t(rawHeight < 0 ? y : height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            const size_t p = row + size_t(x) * (bpp / 8);
            out.pixels[size_t(y) * size_t(width) + size_t(x)] =
                uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16;
        }
    }
    return true;
}

bool WriteBmp(const std::string& path, const Image& image) {
    const size_t rowBytes = (size_t(image.width) * 3 + 3) & ~size_t(3);
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, uint32_t(54 + rowBytes * size_t(image.height)), 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, uint32_t(image.width), 4);
    Put(out, uint32_t(image.height), 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    for (int i = 0; i < 6; ++i) Put(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) Put(out, image.At(x, y), 3);
        for (size_t pad = size_t(image.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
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
