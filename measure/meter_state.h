#pragma once

#include <cstdint>

namespace measure {

// The whole measurement: the previous cursor sample, the counts, and the
// monitor calibration they are converted with. Every field starts at zero;
// a state must go through ResetMeter before it counts centimetres.
struct MeterState {
    int32_t LastX = 0, LastY = 0, PixelRest = 0, Centimeters = 0, Meters = 0, Kilometers = 0,
            PixelTotal = 0, MonitorInches = 0, PixelsPerCm = 0;
};

}  // namespace measure
