#pragma once

// A plain, slow model of the meter, written step by step: one loop turn per
// centimetre, the root in double precision, pixels per centimetre as the
// 80-bit product, the size steps as chains of equality tests over the rows
// of MonitorSizeTable. The walk test compares the real meter with it. Needs a
// long double with a 64-bit mantissa.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "measure/calibration.h"
#include "measure/meter_state.h"

namespace reference {

// 1 divided by the double nearest to the monitor's width in centimetres,
// rounded to a 64-bit mantissa; 0 for a size the table does not hold.
inline long double WidthFactor(int32_t inches) {
    for (const measure::MonitorSize& row : measure::MonitorSizeTable) {
        if (row.Inches != inches) continue;
        const double widthCm = static_cast<double>(row.Denominator) / row.Numerator;
        return 1.0L / static_cast<long double>(widthCm);
    }
    return 0.0L;
}

inline int32_t PixelsPerCmFor(int32_t inches, int32_t screenWidth) {
    return static_cast<int32_t>(static_cast<long double>(screenWidth) * WidthFactor(inches));
}

inline int32_t UsableRate(int32_t inches, int32_t screenWidth) {
    return std::max(1, PixelsPerCmFor(inches, screenWidth));
}

inline void ResetMeter(measure::MeterState& s, int32_t screenWidth) {
    s.PixelRest = s.Centimeters = s.Meters = s.Kilometers = s.PixelTotal = 0;
    s.MonitorInches = measure::DefaultMonitorInches;
    s.PixelsPerCm = UsableRate(s.MonitorInches, screenWidth);
}

// A chain of equality tests, one per step between two rows, ordered so that
// a size just written is never matched again: up from the top of the table
// (21 then 24 first), down from its bottom (17 then 15 first).
inline void SizeUp(measure::MeterState& s, int32_t w) {
    const auto& t = measure::MonitorSizeTable;
    for (size_t i = t.size() - 1; i-- > 0;) {
        if (s.MonitorInches == t[i].Inches)
            s.MonitorInches = t[i + 1].Inches, s.PixelsPerCm = UsableRate(t[i + 1].Inches, w);
    }
}

inline void SizeDown(measure::MeterState& s, int32_t w) {
    const auto& t = measure::MonitorSizeTable;
    for (size_t i = 1; i < t.size(); ++i) {
        if (s.MonitorInches == t[i].Inches)
            s.MonitorInches = t[i - 1].Inches, s.PixelsPerCm = UsableRate(t[i - 1].Inches, w);
    }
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
