// The pin, pressed and released by a click or by the window manager (its own
// menu, a pager): the flag, the panel's bevel and the window's floating
// always agree, whoever switched last.
#include <functional>
#include <map>
#include <vector>

#include "tests/window/window_fixture.h"

namespace {

namespace hl = ui::headless;

TEST_F(WindowTest, ThePinShowsWhatTheWindowManagerReportsAndSwitchesFromThere) {
    Start();
    const auto clickPin = [this] {
        const ui::Rect r = form->IMG1->BoundsInForm();
        hl::MouseMove(r.x + r.w / 2, r.y + r.h / 2);
        hl::MouseDown(r.x + r.w / 2, r.y + r.h / 2);
        hl::MouseUp(r.x + r.w / 2, r.y + r.h / 2);
    };
    const auto byWindowManager = [](bool above) {
        return [above] { hl::SetTopmostBySystem(above); };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool pinned;
    };
    const Step steps[] = {
        {"released by the window manager", byWindowManager(false), false},
        {"a click pins it again", clickPin, true},
        {"a click releases it", clickPin, false},
        {"pinned by the window manager", byWindowManager(true), true},
        {"the state it already has", byWindowManager(true), true},
        {"a click releases it again", clickPin, false},
        {"released by the window manager as well", byWindowManager(false), false},
        {"a click pins it", clickPin, true},
    };
    // The picture depends on the pinned state alone: the first one seen of
    // each state is what every later one must equal.
    std::map<bool, std::vector<uint32_t>> pictures{{true, hl::Presented()}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(form->P1->Tag, step.pinned ? 1 : 0);
        EXPECT_EQ(form->FormStyle(),
                  step.pinned ? ui::TFormStyle::fsStayOnTop : ui::TFormStyle::fsNormal);
        EXPECT_EQ(hl::Topmost(), step.pinned);
        const auto seen = pictures.emplace(step.pinned, hl::Presented());
        EXPECT_TRUE(seen.first->second == hl::Presented()) << "the pin is drawn as another state";
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_FALSE(pictures[true] == pictures[false]);  // the bevel shows the state
}

}  // namespace
