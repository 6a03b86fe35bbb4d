// The arrows walk the monitor sizes of the table one row per click, stop at
// either end and keep the caption there; two quick clicks step twice.
#include <algorithm>

#include "measure/calibration.h"
#include "tests/window/window_fixture.h"

namespace {

namespace hl = ui::headless;
using measure::MonitorSizeTable;

class SizeArrows : public WindowTest {
  protected:
    void Click(const ui::TControl& c, int times) {
        const ui::Rect r = c.BoundsInForm();
        for (int i = 0; i < times; ++i) {
            hl::MouseDown(r.x + r.w / 2, r.y + r.h / 2);
            hl::MouseUp(r.x + r.w / 2, r.y + r.h / 2);
        }
    }
    // The size the window shows and counts with is the table's row `row`.
    void ExpectRow(size_t row) {
        const int32_t inches = MonitorSizeTable[row].Inches;
        EXPECT_EQ(form->ZStr->Caption(), measure::SizeCaption(inches));
        EXPECT_EQ(form->Meter().MonitorInches, inches);
        EXPECT_EQ(form->Meter().PixelsPerCm,
                  std::max(1, measure::PixelsPerCmFor(inches, ui::Screen::Width())));
    }
};

TEST_F(SizeArrows, StepOneRowPerClickAndStopAtTheEnds) {
    Start();
    const size_t rows = MonitorSizeTable.size();
    size_t start = 0;
    while (MonitorSizeTable[start].Inches != measure::DefaultMonitorInches) ++start;
    ExpectRow(start);

    Click(*form->SpeedButton2,
          static_cast<int>(rows - start));  // one click more than the rows above
    ExpectRow(rows - 1);
    Click(*form->SpeedButton3, static_cast<int>(rows));  // one click more than the rows below
    ExpectRow(0);
    Click(*form->SpeedButton2, 2);
    ExpectRow(2);
    Click(*form->SpeedButton3, 1);
    ExpectRow(1);
}

}  // namespace
