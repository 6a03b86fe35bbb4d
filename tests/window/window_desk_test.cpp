// The window on a real desk: the system's colours and high contrast change
// under it, and it moves to a screen of another scale. Each state is compared
// pixel for pixel with a window started fresh in that state.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/window/window_fixture.h"

namespace {

namespace hl = ui::headless;
using ui::platform::SysColor;

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

struct Scheme {
    uint32_t face, shadow, highlight, text;
};
constexpr Scheme kClassic{0xD4D0C8, 0x808080, 0xFFFFFF, 0x000000};
constexpr Scheme kHighContrastBlack{0x000000, 0x808080, 0xFFFFFF, 0xFFFFFF};
constexpr Scheme kHighContrastWhite{0xFFFFFF, 0x808080, 0x000000, 0x000000};
constexpr Scheme kHighContrastYellow{0x000000, 0x808080, 0xFFFFFF, 0xFFFF00};

void SetScheme(const Scheme& s) {
    hl::SetSystemColor(SysColor::BtnFace, s.face);
    hl::SetSystemColor(SysColor::BtnShadow, s.shadow);
    hl::SetSystemColor(SysColor::BtnHighlight, s.highlight);
    hl::SetSystemColor(SysColor::WindowText, s.text);
}

Picture Shown() {
    return {hl::ClientWidth(), hl::ClientHeight(), hl::Presented()};
}

// The colours inside a control's bounds on the presented picture.
std::vector<uint32_t> ColoursIn(const ui::TControl& c) {
    const ui::Rect r = c.BoundsInForm();
    std::vector<uint32_t> seen;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t p = hl::Presented()[static_cast<size_t>(y) * hl::ClientWidth() + x];
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        }
    }
    std::sort(seen.begin(), seen.end());
    return seen;
}

class DeskTest : public WindowTest {
  protected:
    // Start at `dpi`, then a long step so that every count shows digits.
    void StartAndCount(int32_t dpi) {
        Start(dpi);
        Tick();
        hl::SetCursor(2700, 2000);
        Tick();
    }
    // The same window started fresh in the given state, then painted whole
    // as a change of colours or scale paints it.
    Picture Fresh(int32_t dpi, const Scheme& scheme, bool highContrast) {
        TearDown();
        SetScheme(scheme);
        hl::SetHighContrast(highContrast);
        StartAndCount(dpi);
        form->RepaintAll();
        form->Flush();
        return Shown();
    }
};

TEST_F(DeskTest, AnotherScaleLaysTheWindowOutAsAStartThereWould) {
    // Each row: the dots per inch at start, then the screens it moves to.
    const std::vector<std::vector<int32_t>> moves = {{96, 144}, {96, 120},  {96, 192},
                                                     {144, 96}, {192, 120}, {120, 144, 96, 192}};
    for (const auto& dpis : moves) {
        StartAndCount(dpis.front());
        const measure::MeterState before = form->Meter();
        for (size_t i = 1; i < dpis.size(); ++i) hl::ChangeDpi(dpis[i]);
        const Picture moved = Shown();
        EXPECT_EQ(form->Meter().PixelTotal, before.PixelTotal);  // the counts go on
        EXPECT_EQ(form->Meter().Centimeters, before.Centimeters);
        EXPECT_EQ(moved, Fresh(dpis.back(), kClassic, false))
            << "from " << dpis.front() << " to " << dpis.back() << " dpi: " << moved.width << "x"
            << moved.height;
        TearDown();
    }
}

TEST_F(DeskTest, NewSystemColoursRepaintEveryPixel) {
    StartAndCount(96);
    const Picture classic = Shown();
    SetScheme(kHighContrastWhite);
    const Picture changed = Shown();
    EXPECT_NE(changed, classic);
    EXPECT_EQ(changed, Fresh(96, kHighContrastWhite, false));
}

TEST_F(DeskTest, HighContrastDrawsTextAndGlyphsInTheSchemeColours) {
    for (const Scheme& scheme : {kHighContrastBlack, kHighContrastWhite, kHighContrastYellow}) {
        SetScheme(scheme);
        hl::SetHighContrast(true);
        StartAndCount(96);
        // Counts, captions and both arrows: only the scheme's face and text.
        const std::vector<uint32_t> want = {std::min(scheme.face, scheme.text),
                                            std::max(scheme.face, scheme.text)};
        for (const ui::TControl* c :
             {static_cast<ui::TControl*>(form->PX), static_cast<ui::TControl*>(form->CM),
              static_cast<ui::TControl*>(form->M), static_cast<ui::TControl*>(form->KM),
              static_cast<ui::TControl*>(form->STR), static_cast<ui::TControl*>(form->HLV_TITEL),
              static_cast<ui::TControl*>(form->SpeedButton2),
              static_cast<ui::TControl*>(form->SpeedButton3)}) {
            EXPECT_EQ(ColoursIn(*c), want) << c->Name() << " on face " << std::hex << scheme.face;
        }
        TearDown();
    }
}

TEST_F(DeskTest, HighContrastSwitchedWhileRunning) {
    SetScheme(kHighContrastBlack);
    StartAndCount(96);
    const Picture off = Shown();
    hl::SetHighContrast(true);
    const Picture on = Shown();
    EXPECT_NE(on, off);
    EXPECT_EQ(on, Fresh(96, kHighContrastBlack, true));
    hl::SetHighContrast(false);
    EXPECT_EQ(Shown(), Fresh(96, kHighContrastBlack, false));
}

}  // namespace
