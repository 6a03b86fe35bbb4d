#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "measure/meter_state.h"

namespace measure {

// One selectable monitor size. Its screen is Denominator / Numerator
// centimetres wide, so a screen of w pixels has w * Numerator / Denominator
// pixels per centimetre. PixelsPerCmFor gives exactly the truncated product
// of the screen width and the 80-bit reciprocal of that width (1 divided by
// the double nearest to it), computed with whole numbers so that every
// compiler agrees. For two sizes that reciprocal lies just below the true
// one, so where the quotient is whole the product falls short of it and
// loses one (WholeQuotientLosesOne).
struct MonitorSize {
    int32_t Inches;
    int32_t Numerator;
    int32_t Denominator;
    bool WholeQuotientLosesOne;
};

// Ascending.
inline constexpr std::array<MonitorSize, 5> MonitorSizeTable{{
    {15, 25, 762, true},     // 30.48 cm
    {17, 5, 164, false},     // 32.8 cm
    {19, 125, 4826, false},  // 38.608 cm
    {21, 125, 5334, false},  // 42.672 cm
    {24, 125, 6096, true},   // 48.768 cm
}};

// The size a meter starts with and returns to on every reset.
inline constexpr int32_t DefaultMonitorInches = 19;

// Whole screen pixels per centimetre for a monitor of `inches` on a screen
// `screenWidth` pixels wide, truncated toward zero (a negative width gives
// the negated result). Screens narrower than 49 pixels give 0 for some
// sizes. An `inches` value not in MonitorSizeTable has no known width and
// gives 0.
int32_t PixelsPerCmFor(int32_t inches, int32_t screenWidth);

// Selects the monitor of `inches` (a size of the table) and its pixels per
// centimetre for `screenWidth`, at least 1: AddSample counts a centimetre
// each time the rest exceeds PixelsPerCm, so a screen narrower than 49
// pixels (0 included) gets the finest whole rate there is.
void SelectSize(MeterState& state, int32_t inches, int32_t screenWidth);

// Move MonitorInches one row up or down the table and select that size for
// `screenWidth`. At the end of the table, or for a size not in it, nothing
// changes.
void SizeUp(MeterState& state, int32_t screenWidth);
void SizeDown(MeterState& state, int32_t screenWidth);

// "19 Zoll Monitor" for 19.
std::string SizeCaption(int32_t inches);

}  // namespace measure
