// The BMP and ICO readers: pixel order and colours, and refusal of anything
// malformed without reading outside the data (run under ASan as well); the
// BMP writer read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "tests/support/bmp_writer.h"
#include "ui/bitmap.h"
#include "ui/errors.h"
#include "ui/icon_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Pixel (x, y), counted from the top: a colour that differs for every pixel.
uint32_t Colour(int x, int y) {
    return 0x102030u * static_cast<uint32_t>(x + 1) ^ (0x0A0B0Cu * y);
}

// A BMP of the given size whose rows are stored bottom-up (height > 0) or
// top-down (height < 0), 24 or 32 bits per pixel.
Bytes MakeBmp(int width, int height, int bits) {
    const int rows = height < 0 ? -height : height;
    const int bpp = bits / 8;
    const int stride = (width * bpp + 3) / 4 * 4;
    Bytes b(54 + static_cast<size_t>(stride) * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint32_t>(bits));
    for (int y = 0; y < rows; ++y) {
        const int stored = height > 0 ? rows - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(stored) * stride + x * bpp;
            const uint32_t c = Colour(x, y);
            b[at] = c & 0xFF;
            b[at + 1] = (c >> 8) & 0xFF;
            b[at + 2] = (c >> 16) & 0xFF;
            if (bpp == 4) b[at + 3] = 0x7F;  // alpha, ignored
        }
    }
    return b;
}

TEST(DecodeBmp, ReadsRowsTopFirstWhateverTheStoredOrderAndDepth) {
    struct Case {
        int width, height, bits;
    };
    // Width 3 at 24 bits leaves three bytes of padding per row.
    for (const Case& c :
         {Case{3, 2, 24}, Case{3, -2, 24}, Case{1, 1, 24}, Case{5, 3, 32}, Case{2, -4, 32}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        const Bytes file = MakeBmp(c.width, c.height, c.bits);
        const ui::Bitmap bmp = ui::DecodeBmp(file.data(), file.size());
        const int rows = c.height < 0 ? -c.height : c.height;
        ASSERT_EQ(bmp.width, c.width);
        ASSERT_EQ(bmp.height, rows);
        ASSERT_EQ(bmp.pixels.size(), static_cast<size_t>(c.width * rows));
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(bmp.pixels[y * c.width + x], Colour(x, y)) << x << "," << y;
    }
}

TEST(DecodeBmp, RefusesMalformedFiles) {
    const Bytes good = MakeBmp(3, 2, 24);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    const Case cases[] = {
        {"magic", [](Bytes& b) { b[1] = 'A'; }},
        {"8 bits", [](Bytes& b) { Put16(b, 28, 8); }},
        {"16 bits", [](Bytes& b) { Put16(b, 28, 16); }},
        {"compressed", [](Bytes& b) { Put32(b, 30, 1); }},
        {"planes", [](Bytes& b) { Put16(b, 26, 2); }},
        {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Put32(b, 18, static_cast<uint32_t>(-3)); }},
        {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
        {"lowest height", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
        {"huge width", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFFu); }},
        {"wider than the data", [](Bytes& b) { Put32(b, 18, 5); }},
        {"pixels past the end", [](Bytes& b) { Put32(b, 10, 60); }},
        {"pixels inside the header", [](Bytes& b) { Put32(b, 10, 20); }},
        {"old core header", [](Bytes& b) { Put32(b, 14, 12); }},
        {"header past the end", [](Bytes& b) { Put32(b, 14, 0xFFFFFFF0u); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.spoil(bad);
        EXPECT_THROW(ui::DecodeBmp(bad.data(), bad.size()), ui::Exception) << c.what;
    }
    // Each cut file in a buffer of its own size, so that AddressSanitizer
    // sees any read past its end.
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_THROW(ui::DecodeBmp(cut.data(), cut.size()), ui::Exception) << "cut to " << n;
    }
    EXPECT_THROW(ui::DecodeBmp(nullptr, 0), ui::Exception);
}

// The writer the simulator and the golden pictures use, read back by the
// program's reader: rows, padding and colour order agree.
TEST(WriteBmp24, ReadsBackAsWritten) {
    for (const int width : {1, 3, 4}) {
        SCOPED_TRACE(width);
        const int height = 3;
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(Colour(x, y) & 0xFFFFFFu);
        const std::string path = testing::TempDir() + "write_bmp24.bmp";
        ASSERT_TRUE(WriteBmp24(path, pixels, width, height));
        std::ifstream in(path, std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        const ui::Bitmap bmp = ui::DecodeBmp(file.data(), file.size());
        EXPECT_EQ(bmp.width, width);
        EXPECT_EQ(bmp.height, height);
        EXPECT_EQ(bmp.pixels, pixels);
    }
}

// An icon with one 2 x 3 32-bit image (pixels bottom-up, B G R A) and its mask.
Bytes MakeIco32() {
    const uint32_t w = 2, h = 3;
    Bytes b(6 + 16 + 40 + w * h * 4 + h * 4, 0);
    Put16(b, 2, 1);
    Put16(b, 4, 1);
    b[6] = w;
    b[7] = h;
    Put16(b, 6 + 6, 32);
    Put32(b, 6 + 8, static_cast<uint32_t>(b.size() - 22));
    Put32(b, 6 + 12, 22);
    Put32(b, 22, 40);
    Put32(b, 22 + 4, w);
    Put32(b, 22 + 8, 2 * h);
    Put16(b, 22 + 12, 1);
    Put16(b, 22 + 14, 32);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const size_t at = 62 + ((h - 1 - y) * w + x) * 4;
            const uint32_t argb =
                (0x40u * (y + 1) << 24) | Colour(static_cast<int>(x), static_cast<int>(y));
            Put32(b, at, argb);  // little-endian ARGB is B, G, R, A
        }
    }
    return b;
}

TEST(DecodeIco32, ReadsStraightArgbTopRowFirst) {
    const Bytes file = MakeIco32();
    const auto images = ui::DecodeIco32(file.data(), file.size());
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(images[0].width, 2);
    ASSERT_EQ(images[0].height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(images[0].argb[y * 2 + x], (0x40u * (y + 1) << 24) | Colour(x, y));
}

TEST(DecodeIco32, RefusesMalformedFiles) {
    const Bytes good = MakeIco32();
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    const Case cases[] = {
        {"reserved", [](Bytes& b) { Put16(b, 0, 1); }},
        {"cursor", [](Bytes& b) { Put16(b, 2, 2); }},
        {"no images", [](Bytes& b) { Put16(b, 4, 0); }},
        {"directory past the end", [](Bytes& b) { Put16(b, 4, 40); }},
        {"image inside the directory", [](Bytes& b) { Put32(b, 18, 6); }},
        {"image past the end", [](Bytes& b) { Put32(b, 14, static_cast<uint32_t>(b.size())); }},
        {"offset wraps", [](Bytes& b) { Put32(b, 18, 0xFFFFFFF0u); }},
        {"header size", [](Bytes& b) { Put32(b, 22, 400); }},
        {"odd height", [](Bytes& b) { Put32(b, 30, 5); }},
        {"zero width", [](Bytes& b) { Put32(b, 26, 0); }},
        {"taller than the data", [](Bytes& b) { Put32(b, 30, 20); }},
        {"compressed", [](Bytes& b) { Put32(b, 38, 3); }},
        {"colour table past the end", [](Bytes& b) { Put32(b, 54, 4); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.spoil(bad);
        EXPECT_THROW(ui::DecodeIco32(bad.data(), bad.size()), ui::Exception) << c.what;
    }
    // The embedded icon cut short (its last image ends with the file): all of
    // the directory, then every 37th length and the last few bytes.
    const resources::Blob ico = resources::IconIco();
    const Bytes whole(ico.data, ico.data + ico.size);
    for (size_t n = 0; n < ico.size; n += (n < 160 || n + 8 > ico.size) ? 1 : 37) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
        ASSERT_THROW(ui::DecodeIco32(cut.data(), cut.size()), ui::Exception) << "cut to " << n;
    }
}

}  // namespace
