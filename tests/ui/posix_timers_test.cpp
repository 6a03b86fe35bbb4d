// The Linux backends' timers: each keeps the grid of its start through
// small delays and through a pause, and starts a new grid only after missing
// whole periods while the program was busy. A resumed timer fires where one
// that never paused would have seen what woke it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/platform/posix/posix_loop.h"

namespace {

int64_t fakeNowNs = 0;
int64_t FakeClock() {
    return fakeNowNs;
}

struct Step {
    int64_t ms;           // the clock at this step
    char op;              // f: fire what is due; p: pause; r: resume
    int64_t sinceMs = 0;  // r: when the wake's cause happened (0: unknown)
};

struct TimerCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int64_t> firedAtMs;
};

const TimerCase kCases[] = {
    {"KeepsItsGridWhenALittleLate",
     {{200, 'f'}, {450, 'f'}, {599, 'f'}, {600, 'f'}},
     {200, 450, 600}},
    {"StartsANewGridAfterMissedPeriods",
     {{200, 'f'}, {1050, 'f'}, {1200, 'f'}, {1250, 'f'}},
     {200, 1050, 1250}},
    {"FiresNothingWhilePaused", {{200, 'f'}, {250, 'p'}, {400, 'f'}, {2000, 'f'}}, {200}},
    // Resumed at 530: the next firing is at 600 on the grid of the start,
    // not at 730, 200 ms after the resumption.
    {"ResumesOnTheGridOfItsStart",
     {{200, 'f'}, {250, 'p'}, {530, 'r'}, {599, 'f'}, {600, 'f'}, {800, 'f'}},
     {200, 600, 800}},
    {"ResumesOnAGridPointItself", {{200, 'f'}, {250, 'p'}, {600, 'r'}, {600, 'f'}}, {200, 600}},
    {"ResumesAfterALongPause",
     {{200, 'f'}, {250, 'p'}, {60010, 'r'}, {60199, 'f'}, {60200, 'f'}},
     {200, 60200}},
    // Motion at 599 whose news comes at 601: a timer that never paused read
    // at 600 and saw it, so this one fires at once for 600, then at 800.
    {"FiresAtOnceForAPointPassedAfterTheMotion",
     {{200, 'f'}, {250, 'p'}, {601, 'r', 599}, {601, 'f'}, {799, 'f'}, {800, 'f'}},
     {200, 601, 800}},
    // News long delayed (the program was busy): the motion at 590 belongs
    // to 600 and still to the last point passed, 1200; one firing for it.
    {"FiresOnceForTheLastPointPassed",
     {{200, 'f'}, {250, 'p'}, {1250, 'r', 590}, {1250, 'f'}, {1300, 'f'}, {1400, 'f'}},
     {200, 1250, 1400}},
    // Its firings came 2 ms late: one that never paused would have read at
    // 602 and seen motion up to then.
    {"FiresAtOnceForMotionWithinItsLateness",
     {{202, 'f'}, {250, 'p'}, {605, 'r', 602}, {605, 'f'}, {800, 'f'}},
     {202, 605, 800}},
    {"WaitsForTheNextPointForMotionBeyondItsLateness",
     {{202, 'f'}, {250, 'p'}, {605, 'r', 603}, {605, 'f'}, {799, 'f'}, {800, 'f'}},
     {202, 800}},
    // With no time for the cause, the news itself is the motion: at 601,
    // within the 2 ms lateness of 600, at once; at 603, at the next point.
    {"TakesTheNewsAsTheMotionWithinItsLateness",
     {{202, 'f'}, {250, 'p'}, {601, 'r'}, {601, 'f'}},
     {202, 601}},
    {"TakesTheNewsAsTheMotionBeyondItsLateness",
     {{202, 'f'}, {250, 'p'}, {603, 'r'}, {603, 'f'}, {800, 'f'}},
     {202, 800}},
    // A cause dated after the news (a clock that is not ours) is taken as now.
    {"TakesACauseFromTheFutureAsNow",
     {{200, 'f'}, {250, 'p'}, {603, 'r', 700}, {603, 'f'}, {800, 'f'}},
     {200, 800}},
    // A firing that started a new grid was on time on it: the 850 ms it
    // came late widens no later resumption.
    {"CarriesNoLatenessFromANewGrid",
     {{200, 'f'}, {1050, 'f'}, {1100, 'p'}, {1252, 'r', 1251}, {1252, 'f'}, {1450, 'f'}},
     {200, 1050, 1450}},
};

class TimerSetTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerSetTest, FiresOnItsGrid) {
    const TimerCase& c = GetParam();
    fakeNowNs = 0;
    ui::platform::posix::TimerSet timers(FakeClock);
    timers.Start(7, 200);
    std::vector<int64_t> fired;
    for (const Step& s : c.steps) {
        fakeNowNs = s.ms * 1000000;
        if (s.op == 'f')
            timers.FireDue([] { return true; },
                           [&](int id) {
                               EXPECT_EQ(id, 7);
                               fired.push_back(s.ms);
                           });
        else if (s.op == 'p')
            timers.Pause(7);
        else if (s.op == 'r')
            timers.Resume(7, s.sinceMs * 1000000);
    }
    EXPECT_EQ(fired, c.firedAtMs);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimerSetTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The wait ends at the earliest timer that is not paused.
TEST(TimerSetWait, NextDueLeavesPausedTimersOut) {
    fakeNowNs = 0;
    ui::platform::posix::TimerSet timers(FakeClock);
    timers.Start(1, 200);
    timers.Start(2, 500);
    EXPECT_EQ(timers.NextDueNs(), 200000000);
    timers.Pause(1);
    EXPECT_EQ(timers.NextDueNs(), 500000000);
    timers.Pause(2);
    EXPECT_EQ(timers.NextDueNs(), 0);  // nothing due: poll() waits without a timeout
    EXPECT_EQ(ui::platform::posix::TimeoutMs(0), -1);
}

}  // namespace
