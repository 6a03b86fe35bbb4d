// PixelsPerCmFor works in whole numbers so that every target agrees; here it
// is checked against the 80-bit extended product it stands for, on targets
// whose long double is that type.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "measure/calibration.h"

namespace {

using measure::MonitorSize;
using measure::MonitorSizeTable;

constexpr bool kExtended = std::numeric_limits<long double>::digits == 64;

int32_t ExtendedProduct(const MonitorSize& row, int32_t width) {
    return static_cast<int32_t>(static_cast<long double>(width) * row.WidthFactor);
}

// Checks each width, reports the first few that disagree.
class Agreement {
  public:
    explicit Agreement(const MonitorSize& row) : row_(row) {}
    void Check(int32_t width) {
        const int32_t expected = ExtendedProduct(row_, width);
        const int32_t actual = measure::PixelsPerCmFor(row_.Inches, width);
        if (actual != expected && ++mismatches_ <= 5) {
            ADD_FAILURE() << row_.Inches << " inches, width " << width << ": " << actual
                          << " != 80-bit product " << expected;
        }
    }

  private:
    const MonitorSize& row_;
    int64_t mismatches_ = 0;
};

TEST(WidthFactor, IsTheExtendedReciprocalOfTheDoubleWidth) {
    if (!kExtended) GTEST_SKIP() << "long double is not the 80-bit extended type here";
    const double widthCm[] = {30.48, 32.8, 38.608, 42.672, 48.768};
    for (size_t i = 0; i < MonitorSizeTable.size(); ++i) {
        const MonitorSize& row = MonitorSizeTable[i];
        SCOPED_TRACE(row.Inches);
        EXPECT_EQ(row.WidthFactor, 1.0L / static_cast<long double>(widthCm[i]));
        EXPECT_EQ(static_cast<double>(row.Denominator) / row.Numerator, widthCm[i]);
    }
}

TEST(PixelsPerCmFor, EqualsExtendedProductForEveryWidthUpTo2Pow24) {
    if (!kExtended) GTEST_SKIP() << "long double is not the 80-bit extended type here";
    for (const MonitorSize& row : MonitorSizeTable) {
        Agreement agreement(row);
        for (int32_t width = 0; width <= (1 << 24); ++width) agreement.Check(width);
    }
}

// Beyond 2^24: every width whose quotient is whole (the only places where the
// rounding of the factor can move the result across an integer), a seeded
// spread of other widths, their negatives, and the largest widths.
TEST(PixelsPerCmFor, EqualsExtendedProductForWidthsBeyond2Pow24) {
    if (!kExtended) GTEST_SKIP() << "long double is not the 80-bit extended type here";
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const MonitorSize& row : MonitorSizeTable) {
        Agreement agreement(row);
        const int64_t firstMultiple = ((1 << 24) / row.Denominator + 1) * int64_t{row.Denominator};
        for (int64_t width = firstMultiple; width <= kMax; width += row.Denominator) {
            agreement.Check(static_cast<int32_t>(width));
            agreement.Check(static_cast<int32_t>(-width));
        }
        std::mt19937 random(row.Inches);
        std::uniform_int_distribution<int32_t> spread((1 << 24) + 1, kMax);
        for (int i = 0; i < 200000; ++i) {
            const int32_t width = spread(random);
            agreement.Check(width);
            agreement.Check(-width);
        }
        for (int32_t width = kMax - 1000; width < kMax; ++width) agreement.Check(width);
        agreement.Check(kMax);
        agreement.Check(std::numeric_limits<int32_t>::min());
    }
}

}  // namespace
