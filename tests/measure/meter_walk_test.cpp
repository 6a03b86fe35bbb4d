// Seeded random walks through the meter, checked after every operation
// against the step-by-step model in reference_meter.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>

#include "measure/calibration.h"
#include "measure/odometer.h"
#include "tests/measure/meter_rules.h"
#include "tests/measure/meter_state_testing.h"
#include "tests/measure/reference_meter.h"

namespace {

using measure::MeterState;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class Walk {
  public:
    explicit Walk(uint32_t seed) : random_(seed) {}

    int32_t Between(int64_t low, int64_t high) {
        return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(low, high)(random_));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    // Mostly ordinary screens, now and then one too narrow to calibrate or
    // absurdly wide.
    int32_t ScreenWidth() {
        const int kind = Between(1, 20);
        if (kind == 1) return Between(-100, 60);
        if (kind == 2) return Between(60000, kMax);
        return Between(640, 7680);
    }

    // A cursor position: usually a short move, sometimes still or a jump,
    // rarely one to the ends of the coordinate range.
    void MoveCursor(int32_t& x, int32_t& y) {
        const int kind = Between(1, 100);
        if (kind <= 15) return;
        if (kind <= 90) {
            x = std::clamp<int64_t>(int64_t{x} + Between(-60, 60), kMin, kMax);
            y = std::clamp<int64_t>(int64_t{y} + Between(-60, 60), kMin, kMax);
        } else if (kind <= 99) {
            x = Between(-600000, 600000);
            y = Between(-600000, 600000);
        } else {
            const int32_t ends[] = {kMin, kMax, 0, Between(kMin, kMax)};
            x = ends[Between(0, 3)];
            y = ends[Between(0, 3)];
        }
    }

    // A state as a running meter could hold it, its counts anywhere in range.
    MeterState RunningState() {
        MeterState s;
        s.LastX = Between(-5000, 5000);
        s.LastY = Between(-5000, 5000);
        const auto rows = static_cast<int64_t>(measure::MonitorSizeTable.size());
        s.MonitorInches = measure::MonitorSizeTable[Between(0, rows - 1)].Inches;
        s.PixelsPerCm = reference::UsableRate(s.MonitorInches, Between(640, 7680));
        s.PixelRest = Between(0, s.PixelsPerCm);
        s.Centimeters = Between(0, 99);
        s.Meters = Between(0, 999);
        s.Kilometers = Between(0, 1000000);
        s.PixelTotal = Between(214000000, 214748300);
        return s;
    }

  private:
    std::mt19937 random_;
};

TEST(MeterWalk, MatchesStepByStepModel) {
    if (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "the model computes pixels per centimetre as an 80-bit product";
    }
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Walk walk(seed);
        int32_t width = walk.ScreenWidth();
        MeterState meter;
        if (seed % 2 == 0) {
            meter = walk.RunningState();
        } else {
            meter.LastX = walk.Between(-3000, 3000);
            meter.LastY = walk.Between(-3000, 3000);
            measure::ResetMeter(meter, width);
        }
        MeterState model = meter;
        if (seed % 2 != 0) reference::ResetMeter(model, width);
        int32_t x = meter.LastX, y = meter.LastY;

        for (int i = 0; i < 2500; ++i) {
            std::ostringstream op;
            const int kind = walk.Between(1, 100);
            if (kind <= 3) {
                width = walk.ScreenWidth();
                op << "screen " << width;
            } else if (kind <= 8) {
                op << "SizeUp " << width;
                measure::SizeUp(meter, width);
                reference::SizeUp(model, width);
            } else if (kind <= 13) {
                op << "SizeDown " << width;
                measure::SizeDown(meter, width);
                reference::SizeDown(model, width);
            } else if (kind <= 15) {
                op << "ResetMeter " << width;
                measure::ResetMeter(meter, width);
                reference::ResetMeter(model, width);
            } else {
                walk.MoveCursor(x, y);
                op << "AddSample " << x << " " << y;
                const int32_t shown = measure::AddSample(meter, x, y);
                EXPECT_EQ(shown, reference::AddSample(model, x, y));
                EXPECT_EQ(measure::BrokenMeterRule(meter), "");
            }
            ASSERT_EQ(meter, model) << "seed " << seed << ", operation " << i << ": " << op.str();
            if (HasFailure()) FAIL() << "seed " << seed << ", operation " << i << ": " << op.str();
        }
    }
}

}  // namespace
