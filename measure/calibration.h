#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "measure/meter_state.h"

namespace measure {

// One selectable monitor size. Its screen is Denominator / Numerator
// centimetres wide, so a screen of w pixels has w * Numerator / Denominator
// pixels per centimetre. WidthFactor is the 80-bit reciprocal of that width
// (1 divided by the double nearest to it). PixelsPerCmFor gives exactly the
// truncated product of the screen width and this factor, computed with whole
// numbers so that every compiler agrees. For two sizes the factor lies just
// below the true reciprocal, so where the quotient is whole the product falls
// short of it and loses one (WholeQuotientLosesOne).
struct MonitorSize {
    int32_t Inches;
    int32_t Numerator;
    int32_t Denominator;
    bool WholeQuotientLosesOne;
    long double WidthFactor;
};

// Ascending; 19 inches is the default.
inline constexpr std::array<MonitorSize, 5> MonitorSizeTable{{
    {15, 25, 762, true, 0.0328083989501312331371L},     // 30.48 cm
    {17, 5, 164, false, 0.0304878048780487831295L},     // 32.8 cm
    {19, 125, 4826, false, 0.0259013675922088706501L},  // 38.608 cm
    {21, 125, 5334, false, 0.0234345706786651684773L},  // 42.672 cm
    {24, 125, 6096, true, 0.0205052493438320207111L},   // 48.768 cm
}};

// Whole screen pixels per centimetre for a monitor of `inches` on a screen
// `screenWidth` pixels wide, truncated toward zero (a negative width gives
// the negated result). Screens narrower than 49 pixels give 0 for some
// sizes. An `inches` value not in MonitorSizeTable has no known width and
// gives 0.
int32_t PixelsPerCmFor(int32_t inches, int32_t screenWidth);

// Move MonitorInches one row up or down the table and recompute PixelsPerCm
// for `screenWidth`, at least 1 (as ResetMeter does). At the end of the
// table, or for a size not in it, nothing changes.
void SizeUp(MeterState& state, int32_t screenWidth);
void SizeDown(MeterState& state, int32_t screenWidth);

// "19 Zoll Monitor" for 19.
std::string SizeCaption(int32_t inches);

}  // namespace measure
