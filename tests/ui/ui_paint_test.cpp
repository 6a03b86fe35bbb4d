// Painting and invalidation: labels size themselves and repaint only when
// their text changes; flat buttons show their states; changed areas merge
// only when they touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/headless_app.h"
#include "ui/controls.h"

namespace {

namespace hl = ui::headless;

class TwoLabelForm : public ui::TForm {
  public:
    explicit TwoLabelForm(ui::TApplication& app) : TForm(app, "Two labels", 200, 80) {
        Left = Add<ui::TLabel>(nullptr, "Left");
        Left->SetBounds(10, 5, 6, 13);
        Left->SetCaption("_");
        Right = Add<ui::TLabel>(nullptr, "Right");
        Right->SetBounds(150, 40, 6, 13);
        Right->SetCaption("_");
        Button = Add<ui::TSpeedButton>(nullptr, "Button");
        Button->SetBounds(60, 30, 49, 15);
        Button->Caption = "Reset";
        Button->OnClick = [this] { ++clicks; };
    }
    ui::TLabel* Left;
    ui::TLabel* Right;
    ui::TSpeedButton* Button;
    int clicks = 0;
};

class PaintTest : public HeadlessAppTest {
  protected:
    void SetUp() override {
        StartApp("test");
        form = &ShowForm<TwoLabelForm>();
    }
    TwoLabelForm* form = nullptr;
};

TEST_F(PaintTest, SameTextPresentsNothing) {
    const uint64_t before = hl::PixelsPresented();
    app->Dispatch([&] { form->Left->SetCaption("_"); });
    EXPECT_EQ(hl::PixelsPresented(), before);
}

TEST_F(PaintTest, LabelSizesToItsTextKeepingItsLeftEdge) {
    const ui::FontFace& face = ui::FaceForEm(11);
    app->Dispatch([&] { form->Left->SetCaption("214748310"); });
    EXPECT_EQ(form->Left->Left(), 10);
    EXPECT_EQ(form->Left->Top(), 5);
    EXPECT_EQ(form->Left->Width(), ui::TextWidth(face, "214748310"));
    EXPECT_EQ(form->Left->Height(), 13);
    // Shrinking repaints the area the longer text left behind.
    app->Dispatch([&] { form->Left->SetCaption("5"); });
    const uint32_t faceColour = ui::Resolve(ui::clBtnFace);
    const int32_t oldRight = 10 + ui::TextWidth(face, "214748310") - 1;
    for (int32_t y = 5; y < 18; ++y) {
        EXPECT_EQ(hl::Presented()[static_cast<size_t>(y) * 200 + oldRight], faceColour) << y;
    }
}

TEST_F(PaintTest, TwoFarApartLabelsPresentOnlyTheirOwnAreas) {
    const uint64_t before = hl::PixelsPresented();
    app->Dispatch([&] {
        form->Left->SetCaption("12");
        form->Right->SetCaption("34");
    });
    const ui::FontFace& face = ui::FaceForEm(11);
    const uint64_t expected =
        static_cast<uint64_t>(13) * (ui::TextWidth(face, "12") + ui::TextWidth(face, "34"));
    EXPECT_EQ(hl::PixelsPresented() - before, expected);
    // What reached the screen is exactly what the framebuffer holds.
    const ui::Framebuffer& fb = form->Frame();
    for (int32_t y = 0; y < fb.Height(); ++y) {
        for (int32_t x = 0; x < fb.Width(); ++x) {
            ASSERT_EQ(hl::Presented()[static_cast<size_t>(y) * 200 + x], fb.At(x, y));
        }
    }
}

// Every glyph whose ink reaches past its pen advance, or left of the pen, in
// every face: as a label's whole text it must leave nothing outside the
// label, and the narrower text that replaces it must leave nothing behind.
TEST_F(PaintTest, LabelTextStaysInsideTheLabel) {
    struct Overhang {
        int32_t em;
        unsigned char code;
    };
    std::vector<Overhang> cases;
    for (int32_t em = 11; em <= 55; ++em) {
        const ui::FontFace& face = ui::FaceForEm(em);
        for (int code = ui::kFirstCode; code < ui::kFirstCode + ui::kGlyphCount; ++code) {
            if (code >= 127 && code < 160) continue;
            const ui::Glyph& g = *ui::GlyphFor(face, static_cast<unsigned char>(code)).glyph;
            if (g.width > 0 && (g.bearingX < 0 || g.bearingX + g.width > g.advance))
                cases.push_back({em, static_cast<unsigned char>(code)});
        }
    }
    // The 17-pixel "_" (the counts' placeholder at 144 dots per inch) is one.
    ASSERT_NE(std::find_if(cases.begin(), cases.end(),
                           [](const Overhang& o) { return o.em == 17 && o.code == '_'; }),
              cases.end());

    const uint32_t background = ui::Resolve(ui::clBtnFace);
    ui::TLabel& label = *form->Left;
    // Three columns either side of the label, over its rows.
    auto inkBeside = [&] {
        const ui::Rect b = label.BoundsInForm();
        int ink = 0;
        for (int32_t y = b.y; y < b.y + b.h; ++y) {
            for (int32_t dx = 1; dx <= 3; ++dx) {
                for (int32_t x : {b.x - dx, b.x + b.w - 1 + dx}) {
                    if (hl::Presented()[static_cast<size_t>(y) * 200 + x] != background) ++ink;
                }
            }
        }
        return ink;
    };
    for (const Overhang& o : cases) {
        SCOPED_TRACE(testing::Message() << o.em << " pixels, code " << int{o.code});
        const std::string text = o.code < 0x80
                                     ? std::string(1, static_cast<char>(o.code))
                                     : std::string{static_cast<char>(0xC0 | (o.code >> 6)),
                                                   static_cast<char>(0x80 | (o.code & 0x3F))};
        app->Dispatch([&] {
            label.Font().Height = -o.em;
            label.SetCaption(text);
        });
        EXPECT_EQ(inkBeside(), 0) << "as the label's text";
        app->Dispatch([&] { label.SetCaption("."); });
        EXPECT_EQ(inkBeside(), 0) << "after a narrower text";
    }
}

TEST(Framebuffer, MergesTouchingAreasAndKeepsFarOnesApart) {
    ui::Framebuffer fb;
    fb.Resize(100, 100, 0);
    fb.TakeDirty();
    fb.Invalidate({0, 0, 10, 10});
    fb.Invalidate({10, 0, 10, 10});    // touches: merged
    fb.Invalidate({50, 50, 5, 5});     // far: kept apart
    fb.Invalidate({-20, 90, 30, 30});  // clipped to the buffer
    auto dirty = fb.TakeDirty();
    ASSERT_EQ(dirty.size(), 3u);
    EXPECT_EQ(dirty[0].w, 20);
    EXPECT_EQ(dirty[2].x, 0);
    EXPECT_EQ(dirty[2].w, 10);
    EXPECT_EQ(dirty[2].h, 10);
    EXPECT_FALSE(fb.HasDirty());
    // Many separate areas collapse into one rather than grow without bound.
    for (int32_t i = 0; i < 20; ++i) fb.Invalidate({i * 5, i * 5, 1, 1});
    EXPECT_LE(fb.TakeDirty().size(), 6u);
}

TEST_F(PaintTest, FlatButtonStatesAndClickOnReleaseOverIt) {
    const ui::Rect b = form->Button->BoundsInForm();
    const uint32_t light = ui::Resolve(ui::clBtnHighlight), shadow = ui::Resolve(ui::clBtnShadow);
    const uint32_t faceColor = ui::Resolve(ui::clBtnFace);
    auto topLeft = [&] { return form->Frame().At(b.x, b.y); };

    EXPECT_EQ(topLeft(), faceColor);  // no frame at rest
    hl::MouseMove(b.x + 5, b.y + 5);
    EXPECT_EQ(topLeft(), light);  // raised under the mouse
    hl::MouseDown(b.x + 5, b.y + 5);
    EXPECT_EQ(topLeft(), shadow);  // sunken while pressed
    hl::MouseMove(b.x - 5, b.y + 5);
    EXPECT_EQ(topLeft(), faceColor);  // dragged off: flat again
    hl::MouseUp(b.x - 5, b.y + 5);
    EXPECT_EQ(form->clicks, 0);  // released elsewhere: no click

    hl::MouseDown(b.x + 5, b.y + 5);
    hl::MouseUp(b.x + 5, b.y + 5);
    hl::MouseDown(b.x + 5, b.y + 5);
    hl::MouseUp(b.x + 5, b.y + 5);
    EXPECT_EQ(form->clicks, 2);  // a quick double click is two clicks
    hl::MouseLeave();
    EXPECT_EQ(topLeft(), faceColor);
}

}  // namespace
