#include "measure/calibration.h"

#include <algorithm>

namespace measure {

namespace {

const MonitorSize* FindSize(int32_t inches) {
    for (const MonitorSize& row : MonitorSizeTable) {
        if (row.Inches == inches) return &row;
    }
    return nullptr;
}

// Step 6 of the odometer needs a rate of at least one pixel per centimetre.
void SetSize(MeterState& state, int32_t inches, int32_t screenWidth) {
    state.MonitorInches = inches;
    state.PixelsPerCm = std::max<int32_t>(1, PixelsPerCmFor(inches, screenWidth));
}

}  // namespace

int32_t PixelsPerCmFor(int32_t inches, int32_t screenWidth) {
    const MonitorSize* row = FindSize(inches);
    if (row == nullptr) return 0;
    // 2^31 * 125 needs more than 32 bits; the quotient itself fits easily.
    const int64_t width = screenWidth < 0 ? -int64_t{screenWidth} : int64_t{screenWidth};
    const int64_t scaled = width * row->Numerator;
    int64_t perCm = scaled / row->Denominator;
    if (row->WholeQuotientLosesOne && width != 0 && scaled % row->Denominator == 0) --perCm;
    return static_cast<int32_t>(screenWidth < 0 ? -perCm : perCm);
}

// Each test sees the size the previous one may have written, so the order
// matters: it moves exactly one row per call.
void SizeUp(MeterState& state, int32_t screenWidth) {
    if (state.MonitorInches == 21) SetSize(state, 24, screenWidth);
    if (state.MonitorInches == 19) SetSize(state, 21, screenWidth);
    if (state.MonitorInches == 17) SetSize(state, 19, screenWidth);
    if (state.MonitorInches == 15) SetSize(state, 17, screenWidth);
}

void SizeDown(MeterState& state, int32_t screenWidth) {
    if (state.MonitorInches == 17) SetSize(state, 15, screenWidth);
    if (state.MonitorInches == 19) SetSize(state, 17, screenWidth);
    if (state.MonitorInches == 21) SetSize(state, 19, screenWidth);
    if (state.MonitorInches == 24) SetSize(state, 21, screenWidth);
}

std::string SizeCaption(int32_t inches) {
    return std::to_string(inches) + " Zoll Monitor";
}

}  // namespace measure
