// The program from start to end on the headless platform: the exit code,
// and what happens when the window cannot be built.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "ui/platform/headless.h"
#include "window/program.h"

namespace {

namespace hl = ui::headless;

struct ScriptedRun {
    explicit ScriptedRun(std::deque<std::function<void()>> steps) : steps(std::move(steps)) {
        hl::Reset();
        hl::OnErrorBox([this](const ui::platform::ErrorBoxSpec& b) { boxes.push_back(b.text); });
        hl::SetDriver([this] {
            shownDuringRun = shownDuringRun || hl::WindowShown();
            if (this->steps.empty()) return false;
            auto step = std::move(this->steps.front());
            this->steps.pop_front();
            step();
            return true;
        });
    }
    ~ScriptedRun() { hl::Reset(); }
    std::deque<std::function<void()>> steps;
    std::vector<std::string> boxes;
    bool shownDuringRun = false;
};

TEST(Program, ClosingTheWindowEndsWithZero) {
    ScriptedRun run({[] { hl::FireTimers(); }, [] { hl::RequestClose(); }});
    EXPECT_EQ(RunProgram("HLV_Pelvoran.exe"), 0);
    EXPECT_TRUE(run.shownDuringRun);
    EXPECT_TRUE(run.boxes.empty());
}

TEST(Program, NoTimerToBeHadIsReportedAndTheWindowNeverShows) {
    ScriptedRun run({[] { hl::DismissErrorBox(); }});
    hl::FailTimers(true);
    EXPECT_EQ(RunProgram("HLV_Pelvoran.exe"), 0);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0], "Systemfehler. Code: 1.\nKeine Zeitgeber mehr verfügbar.");
    EXPECT_FALSE(run.shownDuringRun);
    EXPECT_FALSE(hl::WindowShown());
}

}  // namespace
