// The program from start to end on the headless platform: the exit code,
// and what happens when the window cannot be built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_app.h"
#include "window/program.h"

namespace {

namespace hl = ui::headless;

// RunProgram builds its own application; the fixture gives it a fresh
// platform and collects the error boxes it shows.
class Program : public HeadlessAppTest {
  protected:
    Program() {
        hl::OnErrorBox([this](const ui::platform::ErrorBoxParams& b) { boxes.push_back(b.text); });
    }
    std::vector<std::string> boxes;
};

TEST_F(Program, ClosingTheWindowEndsWithZero) {
    Script script({[] { hl::FireTimers(); }, [] { hl::RequestClose(); }});
    EXPECT_EQ(RunProgram("HLV_Pelvoran.exe"), 0);
    EXPECT_TRUE(script.WindowShownWhileWaiting());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Program, NoTimerToBeHadIsReportedAndTheWindowNeverShows) {
    Script script({[] { hl::DismissErrorBox(); }});
    hl::FailTimers(true);
    EXPECT_EQ(RunProgram("HLV_Pelvoran.exe"), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Systemfehler. Code: 1.\nKeine Zeitgeber mehr verfügbar.");
    EXPECT_FALSE(script.WindowShownWhileWaiting());
    EXPECT_FALSE(hl::WindowShown());
}

}  // namespace
