// The main window on the headless platform, built as the program builds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ui/platform/headless.h"
#include "window/Pelvoran.h"

class WindowTest : public ::testing::Test {
  protected:
    void Start(int32_t dpi = 96) {
        ui::headless::Reset();
        ui::headless::SetDpi(dpi);
        ui::headless::SetCursor(100, 100);
        app = std::make_unique<ui::TApplication>("HLV_Pelvoran");
        ASSERT_TRUE(app->Initialize());
        form = &app->CreateForm<TDLG_PELVORAN>();
        form->Show();
    }
    void TearDown() override {
        app.reset();
        ui::headless::Reset();
    }
    // One timer event, delivered as the loop delivers it.
    void Tick() { ui::headless::FireTimers(); }
    // The pointer moved to the centre of a control, in client pixels.
    void HoverCentreOf(const ui::TControl& c) {
        const ui::Rect r = c.BoundsInForm();
        ui::headless::MouseMove(r.x + r.w / 2, r.y + r.h / 2);
    }

    std::unique_ptr<ui::TApplication> app;
    TDLG_PELVORAN* form = nullptr;
};
