// A compositor's logical position as X pixels, in both of KWin 6's modes for
// X programs and on a desktop whose outputs do not start at 0,0: the mode is
// read from the two sizes, never from a setting.
#include <gtest/gtest.h>

#include "ui/platform/wayland_pointer/pointer_source.h"

namespace {

namespace pointer = ui::platform::pointer;
using ui::platform::Rect;

TEST(ToXPixels, ScalesByTheRatioOfTheXScreenToTheLogicalDesktop) {
    struct Case {
        const char* what;
        double lx, ly;
        pointer::LogicalDesktop desktop;
        Rect xScreen;
        int32_t x, y;
    };
    const Case cases[] = {
        {"scale 1", 401, 313, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 401, 313},
        {"X programs scaled by the compositor: as many X pixels",
         401,
         313,
         {0, 0, 1280, 1024},
         {0, 0, 1280, 1024},
         401,
         313},
        {"scale 2, X programs scale themselves",
         401,
         313,
         {0, 0, 1280, 1024},
         {0, 0, 2560, 2048},
         802,
         626},
        {"scale 1.5: the nearest X pixel",
         401,
         313,
         {0, 0, 1280, 1024},
         {0, 0, 1920, 1536},
         602,
         470},
        {"scale 1.5, a fractional logical position",
         400.5,
         0.25,
         {0, 0, 1280, 1024},
         {0, 0, 1920, 1536},
         601,
         0},
        {"the last logical pixel", 1279, 1023, {0, 0, 1280, 1024}, {0, 0, 2560, 2048}, 2558, 2046},
        {"two outputs side by side, the left one at -1280",
         -1280,
         0,
         {-1280, 0, 2560, 1024},
         {0, 0, 5120, 2048},
         0,
         0},
        {"desktop unknown: the position as it is", 400.6, 2.4, {}, {0, 0, 2560, 2048}, 401, 2},
        {"X screen unknown: the position as it is", 400.4, 2.6, {0, 0, 1280, 1024}, {}, 400, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t x = -1, y = -1;
        pointer::ToXPixels(c.lx, c.ly, c.desktop, c.xScreen, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// The same hand movement is the same share of the screen's width at every
// scale: what the centimetres are made of.
TEST(ToXPixels, APathIsTheSameShareOfTheScreenAtEveryScale) {
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const Rect xScreen{0, 0, int32_t(1280 * scale), int32_t(1024 * scale)};
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        pointer::ToXPixels(100, 100, {0, 0, 1280, 1024}, xScreen, x0, y0);
        pointer::ToXPixels(740, 100, {0, 0, 1280, 1024}, xScreen, x1, y1);
        EXPECT_NEAR(double(x1 - x0) / xScreen.w, 0.5, 1.0 / xScreen.w);
        EXPECT_EQ(y1, y0);
    }
}

}  // namespace
