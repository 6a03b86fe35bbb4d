#pragma once

// Equality and printing of MeterState for test assertions.

#include <array>
#include <cstdint>
#include <ostream>

#include "measure/meter_state.h"

namespace measure {

inline std::array<int32_t, 9> Fields(const MeterState& s) {
    return {s.LastX,      s.LastY,      s.PixelRest,     s.Centimeters, s.Meters,
            s.Kilometers, s.PixelTotal, s.MonitorInches, s.PixelsPerCm};
}

inline bool operator==(const MeterState& a, const MeterState& b) {
    return Fields(a) == Fields(b);
}

inline void PrintTo(const MeterState& s, std::ostream* os) {
    *os << "{Last=(" << s.LastX << "," << s.LastY << ") PixelRest=" << s.PixelRest
        << " Centimeters=" << s.Centimeters << " Meters=" << s.Meters
        << " Kilometers=" << s.Kilometers << " PixelTotal=" << s.PixelTotal
        << " MonitorInches=" << s.MonitorInches << " PixelsPerCm=" << s.PixelsPerCm << "}";
}

}  // namespace measure
