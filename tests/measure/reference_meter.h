#pragma once

// A plain, slow model of the meter, written step by step: one loop turn per
// centimetre, the root in double precision, pixels per centimetre as the
// 80-bit product. The walk test compares the real meter with it. Needs a
// long double with a 64-bit mantissa.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "measure/meter_state.h"

namespace reference {

// 1 divided by the double nearest to each monitor's width in centimetres,
// rounded to a 64-bit mantissa.
inline long double WidthFactor(int32_t inches) {
    switch (inches) {
        case 15:
            return 1.0L / static_cast<long double>(30.48);
        case 17:
            return 1.0L / static_cast<long double>(32.8);
        case 19:
            return 1.0L / static_cast<long double>(38.608);
        case 21:
            return 1.0L / static_cast<long double>(42.672);
        case 24:
            return 1.0L / static_cast<long double>(48.768);
        default:
            return 0.0L;
    }
}

inline int32_t PixelsPerCmFor(int32_t inches, int32_t screenWidth) {
    return static_cast<int32_t>(static_cast<long double>(screenWidth) * WidthFactor(inches));
}

inline int32_t UsableRate(int32_t inches, int32_t screenWidth) {
    return std::max(1, PixelsPerCmFor(inches, screenWidth));
}

inline void ResetMeter(measure::MeterState& s, int32_t screenWidth) {
    s.PixelRest = s.Centimeters = s.Meters = s.Kilometers = s.PixelTotal = 0;
    s.MonitorInches = 19;
    s.PixelsPerCm = UsableRate(19, screenWidth);
}

inline void SizeUp(measure::MeterState& s, int32_t w) {
    if (s.MonitorInches == 21) s.MonitorInches = 24, s.PixelsPerCm = UsableRate(24, w);
    if (s.MonitorInches == 19) s.MonitorInches = 21, s.PixelsPerCm = UsableRate(21, w);
    if (s.MonitorInches == 17) s.MonitorInches = 19, s.PixelsPerCm = UsableRate(19, w);
    if (s.MonitorInches == 15) s.MonitorInches = 17, s.PixelsPerCm = UsableRate(17, w);
}

inline void SizeDown(measure::MeterState& s, int32_t w) {
    if (s.MonitorInches == 17) s.MonitorInches = 15, s.PixelsPerCm = UsableRate(15, w);
    if (s.MonitorInches == 19) s.MonitorInches = 17, s.PixelsPerCm = UsableRate(17, w);
    if (s.MonitorInches == 21) s.MonitorInches = 19, s.PixelsPerCm = UsableRate(19, w);
    if (s.MonitorInches == 24) s.MonitorInches = 21, s.PixelsPerCm = UsableRate(21, w);
}

inline int32_t AddSample(measure::MeterState& s, int32_t x, int32_t y) {
    // Distances beyond 524288 pixels along an axis count as 524288.
    const double dx =
        std::min(std::fabs(static_cast<double>(x) - static_cast<double>(s.LastX)), 524288.0);
    const double dy =
        std::min(std::fabs(static_cast<double>(y) - static_cast<double>(s.LastY)), 524288.0);
    const auto step = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
    s.PixelRest += step;
    s.PixelTotal += step;
    const int32_t shown = s.PixelTotal;
    while (s.PixelRest > s.PixelsPerCm) {
        s.PixelRest -= s.PixelsPerCm;
        s.Centimeters += 1;
    }
    s.Meters += s.Centimeters / 100;
    s.Centimeters %= 100;
    s.Kilometers += s.Meters / 1000;
    s.Meters %= 1000;
    if (s.PixelTotal > 214748300) s.PixelTotal = 0;
    s.LastX = x;
    s.LastY = y;
    return shown;
}

}  // namespace reference
