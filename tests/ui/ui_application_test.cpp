// The application object: exceptions are reported one box at a time, the
// loop goes on delivering ticks inside the box, a failure in OnCreate does
// not stop the window, a failure while building it does.
#include <gtest/gtest.h>

#include "tests/support/headless_app.h"
#include "ui/errors.h"
#include "ui/mouse_screen.h"
#include "ui/timer.h"

namespace {

namespace hl = ui::headless;

class TickingForm : public ui::TForm {
  public:
    explicit TickingForm(ui::TApplication& app) : TForm(app, "Ticking", 50, 20) {
        SetFormStyle(ui::TFormStyle::fsStayOnTop);
        OnCreate = [this] {
            ++creates;
            ui::Mouse::CursorPos();  // throws while the cursor cannot be read
            ++createsCompleted;
        };
        timer = std::make_unique<ui::TTimer>(app, 200, [this] {
            ++ticks;
            ui::Mouse::CursorPos();
        });
    }
    std::unique_ptr<ui::TTimer> timer;
    int creates = 0, createsCompleted = 0, ticks = 0;
};

class ApplicationTest : public HeadlessAppTest {
  protected:
    void SetUp() override { StartApp("/opt/HLV_Pelvoran.exe"); }
};

// What the backend reports by itself (a lost connection) bears the same
// name as the error boxes.
TEST_F(ApplicationTest, TheBackendKnowsTheApplicationTitle) {
    EXPECT_EQ(app->Title, "Hlv_pelvoran");
    EXPECT_EQ(hl::ApplicationTitle(), app->Title);
}

TEST_F(ApplicationTest, RepeatedFailuresShowOneBoxWhileTicksGoOn) {
    auto& form = app->CreateForm<TickingForm>();
    std::vector<std::string> boxes;
    hl::OnErrorBox(
        [&](const ui::platform::ErrorBoxParams& b) { boxes.push_back(b.caption + "|" + b.text); });
    hl::FailCursor(5, "Zugriff verweigert");
    int ticksInBox = 0;
    bool topmostInBox = true, clickAccepted = true;
    Script script({
        [] { hl::FireTimers(); },  // opens the box; the rest runs inside it
        [] { hl::FireTimers(); },
        [] { hl::FireTimers(); },
        [&] {
            ticksInBox = form.ticks;
            topmostInBox = hl::Topmost();
            clickAccepted = hl::MouseDown(1, 1);
            hl::DismissErrorBox();
        },
        [] { hl::FireTimers(); },  // still failing after OK: the next box
        [] { hl::DismissErrorBox(); },
    });
    app->Run();
    EXPECT_EQ(ticksInBox, 3);
    EXPECT_FALSE(topmostInBox);  // the box stops the window floating
    EXPECT_FALSE(clickAccepted);
    EXPECT_TRUE(hl::Topmost());  // and it floats again afterwards
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Hlv_pelvoran|Systemfehler. Code: 5.\nZugriff verweigert.");
    EXPECT_EQ(app->ErrorBoxesShown(), 2);
    EXPECT_EQ(app->ErrorsSuppressed(), 2);
}

// A cursor read that fails with no code from the system: the box shows the
// platform's text and no code of any kind.
TEST_F(ApplicationTest, CursorFailureWithoutACodeShowsNoCode) {
    app->CreateForm<TickingForm>();
    std::vector<std::string> boxes;
    hl::OnErrorBox(
        [&](const ui::platform::ErrorBoxParams& b) { boxes.push_back(b.caption + "|" + b.text); });
    hl::FailCursor(0, "Die Position des Mauszeigers kann nicht gelesen werden");
    Script script({[] { hl::FireTimers(); }, [] { hl::DismissErrorBox(); }});
    app->Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Hlv_pelvoran|Die Position des Mauszeigers kann nicht gelesen werden.");
}

TEST_F(ApplicationTest, FailureInOnCreateIsReportedAndTheWindowOpens) {
    hl::FailCursor(1, "nicht lesbar");
    Script script({[] { hl::DismissErrorBox(); }});
    auto& form = app->CreateForm<TickingForm>();
    EXPECT_EQ(form.creates, 1);
    EXPECT_EQ(form.createsCompleted, 0);
    EXPECT_EQ(app->ErrorBoxesShown(), 1);
    app->Run();
    EXPECT_TRUE(hl::WindowShown());
}

TEST_F(ApplicationTest, FailureWhileBuildingPropagatesAndNothingIsShown) {
    hl::FailTimers(true);
    EXPECT_THROW(app->CreateForm<TickingForm>(), ui::EOSError);
    EXPECT_EQ(app->MainForm(), nullptr);
    EXPECT_FALSE(hl::WindowShown());
}

// A session the program can only partly see (Wayland) is told once, in the
// program's own box, when the window first shows; ticks go on inside it and
// it is not counted as an error.
TEST_F(ApplicationTest, ASessionNoticeIsShownOnceAsTheWindowShows) {
    auto& form = app->CreateForm<TickingForm>();
    hl::SetSessionNotice("Nur teilweise\nzu sehen");
    std::vector<std::string> boxes;
    bool windowShownUnderBox = false;
    hl::OnErrorBox([&](const ui::platform::ErrorBoxParams& b) {
        boxes.push_back(b.caption + "|" + b.text);
        windowShownUnderBox = hl::WindowShown();
    });
    int ticksInBox = 0;
    Script script({
        [] { hl::FireTimers(); },
        [&] {
            ticksInBox = form.ticks;
            hl::DismissErrorBox();
        },
        [] { hl::FireTimers(); },
        [] { hl::RequestClose(); },
    });
    app->Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Hlv_pelvoran|Nur teilweise\nzu sehen.");
    EXPECT_TRUE(windowShownUnderBox);
    EXPECT_EQ(ticksInBox, 1);
    EXPECT_EQ(form.ticks, 2);
    EXPECT_EQ(app->ErrorBoxesShown(), 0);
}

TEST_F(ApplicationTest, CloseEndsTheLoop) {
    app->CreateForm<TickingForm>();
    int stepsAfterClose = 0;
    Script script({[] { hl::RequestClose(); }, [&] { ++stepsAfterClose; }});
    app->Run();
    EXPECT_EQ(stepsAfterClose, 0);
}

}  // namespace
