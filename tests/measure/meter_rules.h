#pragma once

// The ranges every field of a meter keeps, whatever samples, sizes and
// screens it is given: one checker for the random walks, the fuzzer and the
// soak run.

#include <string_view>

#include "measure/calibration.h"
#include "measure/meter_state.h"

namespace measure {

// Where a meter stands when it is checked. A reset meter has a rate and a
// size from the table; a size change may leave PixelRest above a lowered
// rate until the next sample counts the surplus. A meter never reset counts
// pixels only.
enum class MeterPhase { Counting, SizeJustChanged, NeverReset };

// The first rule `s` breaks, or an empty text when it keeps them all.
inline std::string_view BrokenMeterRule(const MeterState& s,
                                        MeterPhase phase = MeterPhase::Counting) {
    if (s.PixelTotal < 0 || s.PixelTotal > 214748300) return "PixelTotal within 0..214748300";
    if (s.Centimeters < 0 || s.Centimeters > 99) return "Centimeters within 0..99";
    if (s.Meters < 0 || s.Meters > 999) return "Meters within 0..999";
    if (s.Kilometers < 0) return "Kilometers not negative";
    if (phase == MeterPhase::NeverReset) {
        if (s.PixelsPerCm != 0 || s.MonitorInches != 0) return "no calibration before a reset";
        if (s.PixelRest != 0 || s.Centimeters != 0) return "no centimetres before a reset";
        return {};
    }
    if (s.PixelsPerCm < 1) return "PixelsPerCm at least 1";
    if (s.PixelRest < 0) return "PixelRest not negative";
    if (phase == MeterPhase::Counting && s.PixelRest > s.PixelsPerCm)
        return "PixelRest at most PixelsPerCm after a sample";
    for (const MonitorSize& row : MonitorSizeTable) {
        if (row.Inches == s.MonitorInches) return {};
    }
    return "MonitorInches a size of MonitorSizeTable";
}

}  // namespace measure
