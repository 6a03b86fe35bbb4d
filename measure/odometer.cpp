#include "measure/odometer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/calibration.h"

namespace measure {

namespace {

constexpr int32_t kPixelTotalLimit = 214748300;
constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

// The largest distance along one axis that is measured as it is. Up to this
// size the sum of the squares (at most 2^39) is exact in a double and the
// truncated root is the exact integer square root; a step is then at most
// 741455 pixels, so no count can overflow.
constexpr int64_t kAxisLimit = 524288;

int64_t AxisDistance(int32_t from, int32_t to) {
    const int64_t d = int64_t{to} - int64_t{from};
    return std::min(d < 0 ? -d : d, kAxisLimit);
}

// Carries whole hundreds of centimetres into metres and whole thousands of
// metres into kilometres, keeping the remainders.
void CountCentimeters(MeterState& state, int64_t counted) {
    int64_t centimeters = state.Centimeters + counted;
    if (centimeters >= 100) {
        int64_t meters = state.Meters + centimeters / 100;
        centimeters %= 100;
        if (meters >= 1000) {
            state.Kilometers = static_cast<int32_t>(
                std::min<int64_t>(state.Kilometers + meters / 1000, kMaxCount));
            meters %= 1000;
        }
        state.Meters = static_cast<int32_t>(meters);
    }
    state.Centimeters = static_cast<int32_t>(centimeters);
}

}  // namespace

int32_t AddSample(MeterState& state, int32_t x, int32_t y) {
    const int64_t dx = AxisDistance(state.LastX, x);
    const int64_t dy = AxisDistance(state.LastY, y);
    const auto step = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));

    const int64_t total = state.PixelTotal + step;
    const auto shown = static_cast<int32_t>(std::min<int64_t>(total, kMaxCount));

    const int32_t perCm = state.PixelsPerCm;
    if (perCm >= 1) {
        int64_t rest = state.PixelRest + step;
        // A rest equal to the rate stays uncounted until one more pixel comes:
        // the number of subtractions while rest > perCm is (rest - 1) / perCm.
        if (rest > perCm) {
            const int64_t counted = (rest - 1) / perCm;
            rest -= counted * perCm;
            CountCentimeters(state, counted);
        }
        state.PixelRest = static_cast<int32_t>(rest);
    }

    state.PixelTotal = shown > kPixelTotalLimit ? 0 : shown;
    state.LastX = x;
    state.LastY = y;
    return shown;
}

void ResetMeter(MeterState& state, int32_t screenWidth) {
    state.PixelRest = 0;
    state.Centimeters = 0;
    state.Meters = 0;
    state.Kilometers = 0;
    state.PixelTotal = 0;
    SelectSize(state, DefaultMonitorInches, screenWidth);
}

std::string CountText(int32_t count) {
    return std::to_string(count);
}

}  // namespace measure
