// The embedded pictures and icon are what the window expects of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "resources/resources.h"
#include "ui/bitmap.h"
#include "ui/icon_file.h"
#include "ui/little_endian.h"

namespace {

constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kGlyphGrey = 0xE2E2E2;
constexpr uint32_t kPinGrey = 0xD6D7D9;  // 214, 215, 217

ui::Bitmap Decode(resources::Blob blob) {
    return ui::DecodeBmp(blob.data, blob.size);
}

// Row masks, bit 11 = leftmost pixel.
const uint16_t kUpRows[12] = {0x000, 0x060, 0x0F0, 0x1F8, 0x3FC, 0x7FE,
                              0x7FE, 0x7FE, 0x7FE, 0x7FE, 0x000, 0x000};
const uint16_t kDownRows[12] = {0x000, 0x000, 0x7FE, 0x7FE, 0x7FE, 0x7FE,
                                0x7FE, 0x3FC, 0x1F8, 0x0F0, 0x060, 0x000};

struct GlyphCase {
    const char* name;
    resources::Blob (*blob)();
    const uint16_t* rows;
};

TEST(Pictures, ArrowGlyphsHaveExactlyTheirRowsInTwoColours) {
    for (const GlyphCase& c : {GlyphCase{"up", resources::UpGlyphBmp, kUpRows},
                               GlyphCase{"down", resources::DownGlyphBmp, kDownRows}}) {
        SCOPED_TRACE(c.name);
        const ui::Bitmap bmp = Decode(c.blob());
        ASSERT_EQ(bmp.width, 12);
        ASSERT_EQ(bmp.height, 12);
        for (int y = 0; y < 12; ++y) {
            uint16_t mask = 0;
            for (int x = 0; x < 12; ++x) {
                const uint32_t p = bmp.pixels[y * 12 + x];
                ASSERT_TRUE(p == kNavy || p == kGlyphGrey) << "pixel " << x << "," << y;
                if (p == kNavy) mask |= static_cast<uint16_t>(0x800 >> x);
            }
            EXPECT_EQ(mask, c.rows[y]) << "row " << y;
        }
        // The bottom-left pixel is the colour drawn transparent.
        EXPECT_EQ(bmp.pixels[11 * 12], kGlyphGrey);
    }
}

TEST(Pictures, PinIsABluePinOnItsOpaqueGrey) {
    const ui::Bitmap pin = Decode(resources::PinBmp());
    ASSERT_EQ(pin.width, 20);
    ASSERT_EQ(pin.height, 20);
    for (int i : {0, 19, 19 * 20, 20 * 20 - 1}) EXPECT_EQ(pin.pixels[i], kPinGrey) << i;
    auto at = [&](int x, int y) { return pin.pixels[y * 20 + x]; };
    auto blue = [](uint32_t p) { return (p & 0xFF) > ((p >> 16) & 0xFF) + 80; };
    auto greyish = [](uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return std::abs(r - b) < 24 && std::abs(r - g) < 24 && p != kPinGrey;
    };
    int headBlue = 0, needleGrey = 0, lowerRightBlue = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (x < 10 && y < 10 && blue(at(x, y))) ++headBlue;
            if (x >= 13 && y >= 13 && greyish(at(x, y))) ++needleGrey;
            if (x >= 15 && y >= 15 && blue(at(x, y))) ++lowerRightBlue;
        }
    }
    EXPECT_GT(headBlue, 30);   // a round head, upper left
    EXPECT_GT(needleGrey, 3);  // a grey needle, lower right
    EXPECT_EQ(lowerRightBlue, 0);
}

constexpr auto U16 = ui::ReadU16;
constexpr auto U32 = ui::ReadU32;

TEST(Pictures, IconHasSevenImagesOfTheRightSizesAndDepths) {
    const resources::Blob ico = resources::IconIco();
    ASSERT_GE(ico.size, 6u + 7 * 16);
    ASSERT_EQ(U16(ico.data + 2), 1u);
    ASSERT_EQ(U16(ico.data + 4), 7u);
    struct Expected {
        uint32_t side, bits, colours;
    };
    const Expected expected[7] = {{64, 4, 16}, {48, 8, 256}, {32, 8, 256}, {16, 8, 256},
                                  {48, 32, 0}, {32, 32, 0},  {16, 32, 0}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const unsigned char* entry = ico.data + 6 + 16 * i;
        const uint32_t offset = U32(entry + 12);
        ASSERT_LE(offset + 40u, ico.size);
        const unsigned char* dib = ico.data + offset;
        EXPECT_EQ(entry[0], expected[i].side);
        EXPECT_EQ(U16(entry + 6), expected[i].bits);
        EXPECT_EQ(U32(dib + 4), expected[i].side);
        EXPECT_EQ(U32(dib + 8), 2 * expected[i].side);
        EXPECT_EQ(U16(dib + 14), expected[i].bits);
        EXPECT_EQ(U32(dib + 32), expected[i].colours);
    }

    const std::vector<ui::IconArgb> argb = ui::DecodeIco32(ico.data, ico.size);
    ASSERT_EQ(argb.size(), 3u);
    const int sides[3] = {48, 32, 16};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sides[i]);
        const ui::IconArgb& img = argb[i];
        ASSERT_EQ(img.width, sides[i]);
        ASSERT_EQ(img.height, sides[i]);
        // Clear corners around an opaque picture; the drawn sizes have soft
        // edges, the 16-pixel one is pixel art with hard ones.
        EXPECT_EQ(img.argb[0] >> 24, 0u);
        EXPECT_EQ(img.argb.back() >> 24, 0u);
        std::set<uint32_t> alphas;
        int gold = 0, silver = 0;
        for (uint32_t p : img.argb) {
            alphas.insert(p >> 24);
            if (p >> 24 != 255) continue;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > b + 90 && g > b + 40) ++gold;
            if (std::abs(r - b) < 30 && r > 150) ++silver;
        }
        EXPECT_TRUE(alphas.count(255));
        if (sides[i] > 16) {
            EXPECT_GT(alphas.size(), 3u);
        }
        // Both metals show: a gold and a silver key.
        EXPECT_GT(gold, sides[i] * sides[i] / 64);
        EXPECT_GT(silver, sides[i] * sides[i] / 64);
    }
}

}  // namespace
