// The cursor capture source's arithmetic: an output's place from what the
// compositor tells of it, and the pointer's desktop position from what each
// output's cursor session last told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/platform/wayland_pointer/pointer_capture.h"

namespace {

using ui::platform::pointer::CursorSeen;
using ui::platform::pointer::DesktopOf;
using ui::platform::pointer::OutputFacts;
using ui::platform::pointer::OutputPlace;
using ui::platform::pointer::OutputView;
using ui::platform::pointer::PlaceOf;
using ui::platform::pointer::PointerOnDesktop;

// wl_output's facts: mode, position, scale and transform.
OutputFacts Wl(int32_t modeW, int32_t modeH, int32_t x, int32_t y, int32_t scale = 1,
               int32_t transform = 0) {
    OutputFacts f;
    f.haveMode = true;
    f.modeW = modeW;
    f.modeH = modeH;
    f.haveGeometry = true;
    f.x = x;
    f.y = y;
    f.scale = scale;
    f.transform = transform;
    return f;
}

// The same with xdg-output's logical rectangle.
OutputFacts Xdg(OutputFacts f, int32_t x, int32_t y, int32_t w, int32_t h) {
    f.haveLogical = true;
    f.logicalX = x;
    f.logicalY = y;
    f.logicalW = w;
    f.logicalH = h;
    return f;
}

OutputView Seen(const OutputFacts& f, int32_t x, int32_t y, bool entered = true) {
    OutputView v;
    v.placed = PlaceOf(f, v.place);
    v.cursor.entered = entered;
    v.cursor.havePosition = true;
    v.cursor.x = x;
    v.cursor.y = y;
    return v;
}

TEST(CapturePlace, FromWlOutputAndXdgOutput) {
    struct Case {
        std::string what;
        OutputFacts facts;
        OutputPlace want;
    };
    const std::vector<Case> cases = {
        {"scale 1", Wl(1280, 1024, 0, 0), {0, 0, 1280, 1024, 1280, 1024}},
        {"scale 2 without xdg-output: the mode over the scale",
         Wl(2560, 2048, 1280, 0, 2),
         {1280, 0, 1280, 1024, 2560, 2048}},
        {"scale 1.5: only xdg-output tells the logical size",
         Xdg(Wl(1920, 1200, 0, 0, 2), 0, 0, 1280, 800),
         {0, 0, 1280, 800, 1920, 1200}},
        {"xdg-output's place wins over wl_output's",
         Xdg(Wl(1280, 1024, 7, 9), 1280, 0, 1280, 1024),
         {1280, 0, 1280, 1024, 1280, 1024}},
        {"turned by 90 degrees: the buffer as shown is upright",
         Xdg(Wl(1920, 1080, 0, 0, 1, 1), 0, 0, 1080, 1920),
         {0, 0, 1080, 1920, 1080, 1920}},
        {"turned by 270 degrees and flipped, scale 2, no xdg-output",
         Wl(1920, 1080, 0, 0, 2, 7),
         {0, 0, 540, 960, 1080, 1920}},
    };
    for (const Case& c : cases) {
        OutputPlace p;
        ASSERT_TRUE(PlaceOf(c.facts, p)) << c.what;
        EXPECT_EQ(p.x, c.want.x) << c.what;
        EXPECT_EQ(p.y, c.want.y) << c.what;
        EXPECT_EQ(p.w, c.want.w) << c.what;
        EXPECT_EQ(p.h, c.want.h) << c.what;
        EXPECT_EQ(p.bufferW, c.want.bufferW) << c.what;
        EXPECT_EQ(p.bufferH, c.want.bufferH) << c.what;
    }
    OutputFacts noMode;
    OutputPlace p;
    EXPECT_FALSE(PlaceOf(noMode, p)) << "no mode yet: no place";
}

TEST(CapturePointer, TheOutputThatHoldsTheHotspot) {
    const OutputFacts left = Xdg(Wl(1280, 1024, 0, 0), 0, 0, 1280, 1024);
    const OutputFacts right2 = Xdg(Wl(2560, 2048, 1280, 0, 2), 1280, 0, 1280, 1024);
    const OutputFacts frac = Xdg(Wl(1920, 1200, 0, 0, 2), 0, 0, 1280, 800);
    const OutputFacts turned = Xdg(Wl(1920, 1080, 0, 0, 1, 1), 0, 0, 1080, 1920);
    struct Case {
        std::string what;
        std::vector<OutputView> outputs;
        double x, y;
    };
    const std::vector<Case> cases = {
        {"one output at scale 1", {Seen(left, 400, 300)}, 400, 300},
        {"scale 2: buffer pixels halved", {Seen(right2, 2000, 1000)}, 1280 + 1000, 500},
        {"scale 1.5", {Seen(frac, 150, 1197)}, 100, 798},
        {"turned output: a y beyond the mode's height is on it",
         {Seen(turned, 1000, 1800)},
         1000,
         1800},
        // Near the border the cursor's image overlaps both outputs: both
        // sessions are entered, and only one holds the hotspot.
        {"two outputs, the image over the border, left first",
         {Seen(left, 1282, 10), Seen(right2, 4, 20)},
         1282,
         10},
        {"two outputs, the image over the border, right first",
         {Seen(right2, -2, 20), Seen(left, 1279, 10)},
         1279,
         10},
        {"an output that was left keeps no say",
         {Seen(left, 100, 100, false), Seen(right2, 10, 10)},
         1285,
         5},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        ASSERT_TRUE(PointerOnDesktop(c.outputs, x, y)) << c.what;
        EXPECT_DOUBLE_EQ(x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(y, c.y) << c.what;
    }
}

TEST(CapturePointer, NoPositionIsMadeUp) {
    const OutputFacts left = Xdg(Wl(1280, 1024, 0, 0), 0, 0, 1280, 1024);
    OutputView unplaced = Seen(OutputFacts{}, 10, 10);
    OutputView noPosition = Seen(left, 10, 10);
    noPosition.cursor.havePosition = false;
    struct Case {
        std::string what;
        std::vector<OutputView> outputs;
    };
    const std::vector<Case> cases = {
        {"no outputs", {}},
        {"only the image overlaps the one output (the hotspot is on another)",
         {Seen(left, 1281, 10)}},
        {"the hotspot above the output", {Seen(left, 10, -1)}},
        {"left: the position is the old one", {Seen(left, 10, 10, false)}},
        {"entered, no position yet", {noPosition}},
        {"an output whose place is not known", {unplaced}},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        EXPECT_FALSE(PointerOnDesktop(c.outputs, x, y)) << c.what;
    }
}

// The desktop the X screen spans: every output whose place is known, also
// one left of or above the origin, and none whose place is not.
TEST(CaptureDesktop, TheOutputsBoundingBox) {
    const std::vector<OutputView> outputs = {
        Seen(Xdg(Wl(2560, 2048, 0, 0, 2), 0, 0, 1280, 1024), 0, 0),
        Seen(Xdg(Wl(1920, 1080, 0, 0), -1920, 200, 1920, 1080), 0, 0),
        Seen(OutputFacts{}, 0, 0),
    };
    const auto d = DesktopOf(outputs);
    EXPECT_EQ(d.x, -1920);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.w, 3200);
    EXPECT_EQ(d.h, 1280);
    EXPECT_EQ(DesktopOf({Seen(OutputFacts{}, 0, 0)}).w, 0) << "no place known: no desktop";
}

}  // namespace
