// The pointer sampler sleeps while the pointer rests: which of its firings
// the headless platform leaves out, and which wake it again.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_app.h"
#include "ui/errors.h"
#include "ui/mouse_screen.h"
#include "ui/timer.h"

namespace {

namespace hl = ui::headless;

struct SamplerCase {
    const char* name;
    ui::TTimerKind kind;
    bool motionEvents;
    // t: one timer event; m: the pointer moves 10 pixels right; s: it is set
    // where it is (no motion); c: a click on the window; f: cursor reads
    // start failing; d: OK on the error box.
    const char* steps;
    // For each t: 1 when the handler ran, . when the firing was left out.
    const char* fired;
};

const SamplerCase kCases[] = {
    {"RestsAfterTwoFiringsAtOnePlace", ui::TTimerKind::PointerSampler, true, "tttt", "11.."},
    {"MotionWakesItUntilTheNextRest", ui::TTimerKind::PointerSampler, true, "tttmttt", "11.11."},
    {"EveryMoveIsSampled", ui::TTimerKind::PointerSampler, true, "ttmtmtmttt", "111111."},
    {"SettingTheSamePlaceIsNoMotion", ui::TTimerKind::PointerSampler, true, "ttstt", "11.."},
    {"AClickGivesOneMoreFiring", ui::TTimerKind::PointerSampler, true, "tttctt", "11.1."},
    {"TheErrorBoxsOkGivesOneMoreFiring", ui::TTimerKind::PointerSampler, true, "tttdtt", "11.1."},
    {"FailingReadsKeepItFiring", ui::TTimerKind::PointerSampler, true, "ftttttmttt", "1111111."},
    // A failed read between two reads at one place is no rest.
    {"AFailureStartsTheRestAnew", ui::TTimerKind::PointerSampler, true, "tttftstttt", "11.111.."},
    {"WithoutMotionEventsItNeverSleeps", ui::TTimerKind::PointerSampler, false, "tttttt", "111111"},
    {"APlainTimerNeverSleeps", ui::TTimerKind::Plain, true, "tttttt", "111111"},
};

class SamplerTest : public HeadlessAppTest, public ::testing::WithParamInterface<SamplerCase> {};

TEST_P(SamplerTest, FiresWhereANeverSleepingTimerWouldSeeAChange) {
    const SamplerCase& c = GetParam();
    StartApp("/opt/HLV_Pelvoran");
    hl::SetMotionEvents(c.motionEvents);
    int32_t x = 100;
    hl::SetCursor(x, 100);
    int ran = 0;
    ui::TTimer timer(
        *app, 200,
        [&] {
            ++ran;
            // The platform sees the failed read; the test needs no box.
            try {
                ui::Mouse::CursorPos();
            } catch (const ui::EOSError&) {
            }
        },
        c.kind);
    std::string fired;
    for (const char* p = c.steps; *p; ++p) {
        switch (*p) {
            case 't': {
                const int before = ran;
                hl::FireTimers();
                fired += ran > before ? '1' : '.';
                break;
            }
            case 'm':
                hl::SetCursor(x += 10, 100);
                break;
            case 's':
                hl::SetCursor(x, 100);
                break;
            case 'c':
                hl::MouseDown(1, 1);
                hl::MouseUp(1, 1);
                break;
            case 'f':
                hl::FailCursor(1, "anderer Bildschirm");
                break;
            case 'd':
                hl::DismissErrorBox();
                break;
            default:
                FAIL() << "unknown step " << *p;
        }
    }
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(hl::SamplerAsleep(), fired.back() == '.');
}

INSTANTIATE_TEST_SUITE_P(Steps, SamplerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
