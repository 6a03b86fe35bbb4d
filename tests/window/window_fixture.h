// The main window on the headless platform, built as the program builds it.
#pragma once

#include "tests/support/headless_app.h"
#include "window/Pelvoran.h"

class WindowTest : public HeadlessAppTest {
  protected:
    void Start(int32_t dpi = 96) {
        ui::headless::SetDpi(dpi);
        ui::headless::SetCursor(100, 100);
        StartApp("HLV_Pelvoran");
        form = &ShowForm<TDLG_PELVORAN>();
    }
    // One timer event, delivered as the loop delivers it.
    void Tick() { ui::headless::FireTimers(); }
    // The pointer moved to the centre of a control, in client pixels.
    void HoverCentreOf(const ui::TControl& c) {
        const ui::Rect r = c.BoundsInForm();
        ui::headless::MouseMove(r.x + r.w / 2, r.y + r.h / 2);
    }

    TDLG_PELVORAN* form = nullptr;
};
