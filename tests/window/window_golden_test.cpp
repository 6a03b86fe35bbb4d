// The window compared pixel for pixel with committed pictures. With
// PELVORAN_UPDATE_EXPECTED set in the environment the pictures are written
// instead; look at them before committing.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/bmp_writer.h"
#include "tests/window/window_fixture.h"
#include "ui/bitmap.h"

namespace {

namespace hl = ui::headless;

void ExpectPicture(const std::string& name) {
    const std::string golden = std::string(PELVORAN_GOLDEN_DIR) + "/" + name;
    const std::string actual = std::string(PELVORAN_ACTUAL_DIR) + "/" + name;
    ASSERT_TRUE(WriteBmp24(actual, hl::Presented(), hl::ClientWidth(), hl::ClientHeight()));
    if (std::getenv("PELVORAN_UPDATE_EXPECTED")) {
        ASSERT_TRUE(WriteBmp24(golden, hl::Presented(), hl::ClientWidth(), hl::ClientHeight()));
        return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ui::Bitmap want =
        ui::DecodeBmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_EQ(want.width, hl::ClientWidth());
    ASSERT_EQ(want.height, hl::ClientHeight());
    int differing = 0;
    for (size_t i = 0; i < want.pixels.size(); ++i) {
        if (want.pixels[i] != hl::Presented()[i]) ++differing;
    }
    EXPECT_EQ(differing, 0) << name << " differs; see " << actual;
}

// The window as it starts and after its first tick, when every count has
// replaced its "_" by "0": at the four common screen settings and at 175,
// 225, 250 and 300 %, where the font height (-11 x dpi / 96) is 19, 25, 28
// and 33 pixels and the text height 22, 29, 33 and 39.
struct DpiCase {
    int32_t dpi, clientWidth, clientHeight;
};
constexpr DpiCase kDpiCases[] = {
    {96, 255, 73},    // the layout as designed
    {120, 314, 90},   // 255 x 16 / 13 and 73 x 16 / 13, rounded
    {144, 392, 112},  // x 20 / 13
    {192, 510, 146},  // x 26 / 13
    {168, 432, 124},  // x 22 / 13
    {216, 569, 163},  // x 29 / 13
    {240, 647, 185},  // x 33 / 13
    {288, 765, 219},  // x 39 / 13
};

TEST_F(WindowTest, StartUpAndFirstTickAtEveryDpi) {
    for (const DpiCase& c : kDpiCases) {
        SCOPED_TRACE(c.dpi);
        hl::Reset();
        Start(c.dpi);
        EXPECT_EQ(hl::ClientWidth(), c.clientWidth);
        EXPECT_EQ(hl::ClientHeight(), c.clientHeight);
        const std::string dpi = std::to_string(c.dpi) + "dpi.bmp";
        ExpectPicture("startup-" + dpi);
        Tick();
        ASSERT_EQ(form->PX->Caption(), "0");
        ExpectPicture("first-tick-" + dpi);
        // What the tick repainted leaves the same picture as painting it all anew.
        const std::vector<uint32_t> afterTick = hl::Presented();
        form->InvalidateRect({0, 0, c.clientWidth, c.clientHeight});
        form->Flush();
        EXPECT_TRUE(afterTick == hl::Presented()) << "the tick left stale pixels";
        app.reset();
    }
}

TEST_F(WindowTest, CountsHoveredButtonAndRaisedPin) {
    Start(96);
    Tick();
    hl::SetCursor(2700, 2000);
    Tick();  // a long step: every count shows digits
    HoverCentreOf(*form->IMG1);
    const ui::Rect pin = form->IMG1->BoundsInForm();
    hl::MouseDown(pin.x + 5, pin.y + 5);
    hl::MouseUp(pin.x + 5, pin.y + 5);  // pin raised
    HoverCentreOf(*form->SpeedButton1);
    ExpectPicture("counts-hover-96dpi.bmp");
    // Pressing the up arrow: sunken edge, glyph moved one pixel.
    const ui::Rect up = form->SpeedButton2->BoundsInForm();
    hl::MouseDown(up.x + up.w / 2, up.y + up.h / 2);
    ExpectPicture("counts-pressed-96dpi.bmp");
}

}  // namespace
