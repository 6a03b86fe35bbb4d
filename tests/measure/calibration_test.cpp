#include "measure/calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <vector>

#include "tests/measure/meter_state_testing.h"

namespace {

using measure::MeterState;
using measure::PixelsPerCmFor;

static_assert(std::is_same_v<decltype(&measure::PixelsPerCmFor), int32_t (*)(int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&measure::SizeUp), void (*)(MeterState&, int32_t)>);
static_assert(std::is_same_v<decltype(&measure::SizeDown), void (*)(MeterState&, int32_t)>);
static_assert(std::is_same_v<decltype(&measure::SizeCaption), std::string (*)(int32_t)>);

using measure::MonitorSize;
using measure::MonitorSizeTable;

// Sizes between and beyond the rows, which no operation may select.
std::vector<int32_t> SizesNotInTheTable() {
    std::vector<int32_t> sizes = {0, -MonitorSizeTable.front().Inches,
                                  MonitorSizeTable.back().Inches + 1,
                                  std::numeric_limits<int32_t>::max()};
    for (size_t i = 1; i < MonitorSizeTable.size(); ++i) {
        if (MonitorSizeTable[i].Inches - MonitorSizeTable[i - 1].Inches > 1)
            sizes.push_back(MonitorSizeTable[i - 1].Inches + 1);
    }
    return sizes;
}

TEST(MonitorSizeTable, AscendsAndHoldsTheDefault) {
    bool hasDefault = false;
    for (size_t i = 0; i < MonitorSizeTable.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(MonitorSizeTable[i - 1].Inches, MonitorSizeTable[i].Inches);
        }
        hasDefault = hasDefault || MonitorSizeTable[i].Inches == measure::DefaultMonitorInches;
    }
    EXPECT_TRUE(hasDefault);
}

// Each width is that of a 4:3 screen, 0.8 x diagonal x 2.54 cm =
// diagonal x 254 / 125 cm; the 17-inch row stands for 32.8 cm instead.
TEST(MonitorSizeTable, WidthsAreThoseOfFourToThreeScreens) {
    for (const MonitorSize& row : MonitorSizeTable) {
        const int64_t widthTimes125 = int64_t{row.Denominator} * 125;
        const int64_t fourToThree = int64_t{row.Inches} * 254 * row.Numerator;
        if (row.Inches == 17) {
            EXPECT_EQ(int64_t{row.Denominator} * 10, int64_t{328} * row.Numerator);
        } else {
            EXPECT_EQ(widthTimes125, fourToThree) << row.Inches;
        }
    }
}

// Published figures for the five sizes at common widths.
TEST(PixelsPerCmFor, CommonWidths) {
    const struct {
        int32_t width;
        int32_t perCm[5];  // 15, 17, 19, 21, 24 inches
    } cases[] = {
        {800, {26, 24, 20, 18, 16}},
        {1024, {33, 31, 26, 23, 20}},
        {1280, {41, 39, 33, 29, 26}},
        {1600, {52, 48, 41, 37, 32}},
    };
    constexpr int32_t kInches[] = {15, 17, 19, 21, 24};
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(PixelsPerCmFor(kInches[i], c.width), c.perCm[i])
                << kInches[i] << " inches, " << c.width << " pixels";
        }
    }
}

TEST(PixelsPerCmFor, WholeQuotientsAndEdges) {
    const struct {
        int32_t inches, width, perCm;
    } cases[] = {
        // The 15- and 24-inch factors land just below whole quotients.
        {15, 762, 24},
        {15, 1524, 49},
        {15, 2286, 74},
        {15, 6096, 199},
        {24, 6096, 124},
        {24, 12192, 249},
        {24, 2133600000, 43749999},
        // The other sizes keep them.
        {17, 164, 5},
        {17, 1640, 50},
        {19, 4826, 125},
        {21, 5334, 125},
        // Narrow screens.
        {15, 0, 0},
        {24, 0, 0},
        {24, 48, 0},
        {24, 49, 1},
        {15, 49, 1},
        // Extremes and negative widths (truncated toward zero).
        {15, std::numeric_limits<int32_t>::max(), 70455500},
        {24, std::numeric_limits<int32_t>::max(), 44034687},
        {15, -1524, -49},
        {19, -1024, -26},
        {15, std::numeric_limits<int32_t>::min(), -70455500},
        // Sizes not in the table have no width to divide by.
        {0, 1024, 0},
        {16, 1024, 0},
        {25, 1024, 0},
        {-19, 1024, 0},
        {std::numeric_limits<int32_t>::max(), 1024, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelsPerCmFor(c.inches, c.width), c.perCm)
            << c.inches << " inches, " << c.width << " pixels";
    }
}

TEST(PixelsPerCmFor, EveryScreenOf49PixelsOrMoreGivesAtLeastOne) {
    for (const MonitorSize& row : MonitorSizeTable)
        EXPECT_GE(PixelsPerCmFor(row.Inches, 49), 1) << row.Inches;
}

// Up moves to the next row and down to the previous one, recomputing the
// rate for the new size; at either end, and from a size the table lacks,
// nothing changes. The counts stay as they are.
TEST(SizeUpDown, MovesOneRowAndRecomputesOnlyWhenMoved) {
    struct Case {
        int32_t from;
        bool up;
        int32_t to;
    };
    std::vector<Case> cases;
    const size_t last = MonitorSizeTable.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        const int32_t here = MonitorSizeTable[i].Inches;
        cases.push_back({here, true, MonitorSizeTable[std::min(i + 1, last)].Inches});
        cases.push_back({here, false, MonitorSizeTable[i == 0 ? 0 : i - 1].Inches});
    }
    for (int32_t size : SizesNotInTheTable()) {
        cases.push_back({size, true, size});
        cases.push_back({size, false, size});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
        const MeterState before{3, 4, 40, 55, 731, 12, 9999, c.from, 7};
        MeterState state = before;
        if (c.up) {
            measure::SizeUp(state, 1280);
        } else {
            measure::SizeDown(state, 1280);
        }
        MeterState expected = before;
        if (c.to != c.from) {
            expected.MonitorInches = c.to;
            expected.PixelsPerCm = PixelsPerCmFor(c.to, 1280);
        }
        EXPECT_EQ(state, expected);
    }
}

// As many clicks up as the table has rows, from its first: the last row is
// reached one click early and the final click changes nothing.
TEST(SizeUpDown, ClicksUpFromTheFirstRowStopAtTheLast) {
    MeterState state;
    state.MonitorInches = MonitorSizeTable.front().Inches;
    std::vector<int32_t> seen, expected;
    for (size_t i = 1; i <= MonitorSizeTable.size(); ++i) {
        measure::SizeUp(state, 1024);
        seen.push_back(state.MonitorInches);
        expected.push_back(MonitorSizeTable[std::min(i, MonitorSizeTable.size() - 1)].Inches);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(state.PixelsPerCm, PixelsPerCmFor(MonitorSizeTable.back().Inches, 1024));
}

TEST(SizeUpDown, NarrowScreenGivesOnePixelPerCentimetre) {
    for (int32_t width : {48, 1, 0, -800}) {
        for (const MonitorSize& row : MonitorSizeTable) {
            MeterState state;
            measure::SelectSize(state, row.Inches, width);
            EXPECT_EQ(state.MonitorInches, row.Inches);
            EXPECT_EQ(state.PixelsPerCm, 1) << row.Inches << " inches, " << width << " pixels";
        }
    }
}

TEST(SizeCaption, SizeThenZollMonitor) {
    EXPECT_EQ(measure::SizeCaption(19), "19 Zoll Monitor");
    EXPECT_EQ(measure::SizeCaption(15), "15 Zoll Monitor");
    EXPECT_EQ(measure::SizeCaption(124), "124 Zoll Monitor");
}

}  // namespace
