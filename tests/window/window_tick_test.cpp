// What a tick costs the screen: nothing when the pointer stands still, only
// the changed labels when it moves.
#include "tests/window/window_fixture.h"

namespace {

namespace hl = ui::headless;

TEST_F(WindowTest, StillPointerPresentsNothing) {
    Start();
    Tick();
    Tick();  // the first ticks replace "_" by "0"
    const uint64_t before = hl::PixelsPresented();
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(hl::PixelsPresented(), before);
}

TEST_F(WindowTest, MovingPointerPresentsOnlyTheLabelsThatChanged) {
    Start();
    Tick();
    const ui::Rect pxBefore = form->PX->BoundsInForm();
    hl::SetCursor(110, 100);  // 10 pixels: PX changes, the centimetres do not
    const uint64_t before = hl::PixelsPresented();
    Tick();
    EXPECT_EQ(form->PX->Caption(), "10");
    EXPECT_EQ(form->CM->Caption(), "0");
    const ui::Rect pxAfter = form->PX->BoundsInForm();
    const ui::Rect changed = ui::Union(pxBefore, pxAfter);
    EXPECT_EQ(hl::PixelsPresented() - before, static_cast<uint64_t>(changed.w) * changed.h);
}

TEST_F(WindowTest, LabelsShowTheCountsOfTheMeter) {
    Start();
    Tick();
    hl::SetCursor(130, 140);  // 50 pixels at 26 per centimetre
    Tick();
    EXPECT_EQ(form->PX->Caption(), "50");
    EXPECT_EQ(form->CM->Caption(), "1");
    EXPECT_EQ(form->M->Caption(), "0");
    EXPECT_EQ(form->KM->Caption(), "0");
    EXPECT_EQ(form->ZStr->Caption(), "19 Zoll Monitor");
}

}  // namespace
