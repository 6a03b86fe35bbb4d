// PixelsPerCmFor works in whole numbers so that every target agrees; here it
// is checked, for every row of the table, against the 80-bit extended
// product it stands for, on targets whose long double is that type.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "measure/calibration.h"
#include "tests/measure/reference_meter.h"

namespace {

using measure::MonitorSize;
using measure::MonitorSizeTable;

constexpr bool kExtended = std::numeric_limits<long double>::digits == 64;

int32_t ExtendedProduct(const MonitorSize& row, int32_t width) {
    return reference::PixelsPerCmFor(row.Inches, width);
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

// The factors as published for the five sizes: 80-bit constants, written
// as decimals that round to exactly them.
TEST(WidthFactor, EqualsThePublishedConstants) {
    if (!kExtended) GTEST_SKIP() << "long double is not the 80-bit extended type here";
    const struct {
        int32_t inches;
        long double factor;
    } published[] = {
        {15, 0.0328083989501312331371L}, {17, 0.0304878048780487831295L},
        {19, 0.0259013675922088706501L}, {21, 0.0234345706786651684773L},
        {24, 0.0205052493438320207111L},
    };
    for (const auto& p : published)
        EXPECT_EQ(reference::WidthFactor(p.inches), p.factor) << p.inches;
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
