#include "measure/calibration.h"

#include <algorithm>

namespace measure {

namespace {

// The row of MonitorSizeTable that holds `inches`; -1 when none does.
int IndexOf(int32_t inches) {
    for (size_t i = 0; i < MonitorSizeTable.size(); ++i) {
        if (MonitorSizeTable[i].Inches == inches) return static_cast<int>(i);
    }
    return -1;
}

// Moves the selected size `rows` rows along the table; past either end, or
// from a size the table lacks, nothing changes.
void StepSize(MeterState& state, int rows, int32_t screenWidth) {
    const int from = IndexOf(state.MonitorInches);
    const int to = from + rows;
    if (from < 0 || to < 0 || to >= static_cast<int>(MonitorSizeTable.size())) return;
    SelectSize(state, MonitorSizeTable[static_cast<size_t>(to)].Inches, screenWidth);
}

}  // namespace

int32_t PixelsPerCmFor(int32_t inches, int32_t screenWidth) {
    const int index = IndexOf(inches);
    if (index < 0) return 0;
    const MonitorSize& row = MonitorSizeTable[static_cast<size_t>(index)];
    // 2^31 * 125 needs more than 32 bits; the quotient itself fits easily.
    const int64_t width = screenWidth < 0 ? -int64_t{screenWidth} : int64_t{screenWidth};
    const int64_t scaled = width * row.Numerator;
    int64_t perCm = scaled / row.Denominator;
    if (row.WholeQuotientLosesOne && width != 0 && scaled % row.Denominator == 0) --perCm;
    return static_cast<int32_t>(screenWidth < 0 ? -perCm : perCm);
}

void SelectSize(MeterState& state, int32_t inches, int32_t screenWidth) {
    state.MonitorInches = inches;
    state.PixelsPerCm = std::max<int32_t>(1, PixelsPerCmFor(inches, screenWidth));
}

void SizeUp(MeterState& state, int32_t screenWidth) {
    StepSize(state, +1, screenWidth);
}

void SizeDown(MeterState& state, int32_t screenWidth) {
    StepSize(state, -1, screenWidth);
}

std::string SizeCaption(int32_t inches) {
    return std::to_string(inches) + " Zoll Monitor";
}

}  // namespace measure
