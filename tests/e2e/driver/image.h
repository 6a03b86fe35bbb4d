// Pixel images for the end-to-end driver: 0x00RRGGBB, rows top first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

// BMP files as the component library reads them and pelvoran-sim writes them.
bool ReadBmp(const std::string& path, Image& out, std::string& why);
bool WriteBmp(const std::string& path, const Image& image);
bool WritePng(const std::string& path, const Image& image);

// Where two images of the same size first differ, and how many pixels do.
struct Difference {
    bool sameSize = false;
    long count = 0;
    int firstX = -1, firstY = -1;
    uint32_t expected = 0, actual = 0;
};
Difference Compare(const Image& expected, const Image& actual);

// The pixels of `big` inside the rectangle at (x, y) of `small`'s size.
Image Crop(const Image& big, int x, int y, int width, int height);
