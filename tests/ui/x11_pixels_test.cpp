// The channel conversion the X11 backend applies on screens whose visual is
// not 8-8-8 (and the end-to-end driver applies to its expected pictures).
#include "ui/platform/x11/x11_pixels.h"

#include <gtest/gtest.h>

namespace {

using ui::platform::x11::ChannelConverter;

struct Layout {
    const char* name;
    uint32_t red, green, blue;
};

const Layout k565{"16-bit 5-6-5", 0xF800, 0x07E0, 0x001F};
const Layout k555{"15-bit 5-5-5", 0x7C00, 0x03E0, 0x001F};
const Layout k101010{"30-bit 10-10-10", 0x3FF00000, 0x000FFC00, 0x000003FF};
const Layout k233{"8-bit, blue high", 0x07, 0x38, 0xC0};

TEST(ChannelConverter, BlackWhiteAndPrimariesReachTheEndsOfEachChannel) {
    for (const Layout& l : {k565, k555, k101010, k233}) {
        SCOPED_TRACE(l.name);
        const ChannelConverter c(l.red, l.green, l.blue);
        EXPECT_FALSE(c.Identity());
        EXPECT_EQ(c(0x000000), 0u);
        EXPECT_EQ(c(0xFFFFFF), l.red | l.green | l.blue);
        EXPECT_EQ(c(0xFF0000), l.red);
        EXPECT_EQ(c(0x00FF00), l.green);
        EXPECT_EQ(c(0x0000FF), l.blue);
        EXPECT_EQ(c.Masks(), l.red | l.green | l.blue);
    }
}

TEST(ChannelConverter, ChannelsRoundToTheNearestLevel) {
    const ChannelConverter c565(k565.red, k565.green, k565.blue);
    // 0xD4 = 212: 212 * 31 / 255 = 25.8 -> 26 (not cut to 25); 0xD0 = 208:
    // 208 * 63 / 255 = 51.4 -> 51; 0xC8 = 200: 200 * 31 / 255 = 24.3 -> 24.
    EXPECT_EQ(c565(0xD4D0C8), (26u << 11) | (51u << 5) | 24u);
    // Mid grey 0x80 = 128: 128 * 31 / 255 = 15.56 -> 16; 128 * 63 / 255 = 31.6 -> 32.
    EXPECT_EQ(c565(0x808080), (16u << 11) | (32u << 5) | 16u);
    const ChannelConverter c30(k101010.red, k101010.green, k101010.blue);
    // 10 bits: 0x80 * 1023 / 255 = 513.5 -> 514 (rounds half up), 0x01 -> 4.
    EXPECT_EQ(c30(0x800001), (514u << 20) | 4u);
}

TEST(ChannelConverter, EightBitsPerChannelInRgbOrderIsTheFramebufferItself) {
    const ChannelConverter same(0xFF0000, 0x00FF00, 0x0000FF);
    EXPECT_TRUE(same.Identity());
    EXPECT_EQ(same(0x123456), 0x123456u);
    // The same depth with red and blue swapped is not.
    const ChannelConverter bgr(0x0000FF, 0x00FF00, 0xFF0000);
    EXPECT_FALSE(bgr.Identity());
    EXPECT_EQ(bgr(0x123456), 0x563412u);
}

}  // namespace
