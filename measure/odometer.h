#pragma once

#include <cstdint>
#include <string>

#include "measure/meter_state.h"

namespace measure {

// Applies one cursor sample and returns the pixel total to show for it: the
// total after this sample's step, before the total wraps to 0 above its
// display limit of 214748300.
//
// The step is the whole part of the straight-line distance from
// (LastX, LastY). A distance of more than 524288 pixels along an axis counts
// as 524288 along that axis: no screen is that large, and the cap keeps the
// root exact and every count far from overflow for any pair of coordinates.
// The step feeds PixelRest; each time the rest exceeds PixelsPerCm (strictly)
// one centimetre is counted, and centimetres carry into metres and metres
// into kilometres without loss. Kilometers stops at INT32_MAX.
//
// A state whose PixelsPerCm is below 1 (one never reset) has no rate to count
// centimetres with: the sample still moves the pixel total and the previous
// position, but PixelRest and the distance counts stay as they are.
int32_t AddSample(MeterState& state, int32_t x, int32_t y);

// Sets all counts to 0 and selects the default monitor size for
// `screenWidth` (SelectSize). LastX/LastY are kept, so the next sample
// measures from the last known position.
void ResetMeter(MeterState& state, int32_t screenWidth);

// A count as plain decimal text: a minus sign when negative, then the digits.
std::string CountText(int32_t count);

}  // namespace measure
