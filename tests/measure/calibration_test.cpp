#include "measure/calibration.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "tests/measure/meter_state_testing.h"

namespace {

using measure::MeterState;
using measure::PixelsPerCmFor;

static_assert(std::is_same_v<decltype(&measure::PixelsPerCmFor), int32_t (*)(int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&measure::SizeUp), void (*)(MeterState&, int32_t)>);
static_assert(std::is_same_v<decltype(&measure::SizeDown), void (*)(MeterState&, int32_t)>);
static_assert(std::is_same_v<decltype(&measure::SizeCaption), std::string (*)(int32_t)>);

constexpr int32_t kSizes[] = {15, 17, 19, 21, 24};

TEST(MonitorSizeTable, FiveAscendingRows) {
    ASSERT_EQ(measure::MonitorSizeTable.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(measure::MonitorSizeTable[i].Inches, kSizes[i]);
}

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
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(PixelsPerCmFor(kSizes[i], c.width), c.perCm[i])
                << kSizes[i] << " inches, " << c.width << " pixels";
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
    for (int32_t inches : kSizes) EXPECT_GE(PixelsPerCmFor(inches, 49), 1) << inches;
}

enum class Step { Up, Down };

TEST(SizeUpDown, MovesOneRowAndRecomputesOnlyWhenMoved) {
    const struct {
        int32_t from;
        Step step;
        int32_t to;
    } cases[] = {
        {15, Step::Up, 17},   {17, Step::Up, 19},   {19, Step::Up, 21},   {21, Step::Up, 24},
        {24, Step::Up, 24},   {24, Step::Down, 21}, {21, Step::Down, 19}, {19, Step::Down, 17},
        {17, Step::Down, 15}, {15, Step::Down, 15}, {0, Step::Up, 0},     {18, Step::Down, 18},
        {25, Step::Up, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.step == Step::Up ? " up" : " down"));
        const MeterState before{3, 4, 40, 55, 731, 12, 9999, c.from, 7};
        MeterState state = before;
        if (c.step == Step::Up) {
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

TEST(SizeUpDown, FiveStepsUpFrom15StopAt24) {
    MeterState state;
    state.MonitorInches = 15;
    int32_t seen[5];
    for (int32_t& size : seen) {
        measure::SizeUp(state, 1024);
        size = state.MonitorInches;
    }
    EXPECT_EQ((std::vector<int32_t>(seen, seen + 5)), (std::vector<int32_t>{17, 19, 21, 24, 24}));
    EXPECT_EQ(state.PixelsPerCm, 20);
}

TEST(SizeUpDown, NarrowScreenGivesOnePixelPerCentimetre) {
    for (int32_t width : {48, 1, 0, -800}) {
        MeterState state;
        state.MonitorInches = 21;
        measure::SizeUp(state, width);
        EXPECT_EQ(state.PixelsPerCm, 1) << width;
        measure::SizeDown(state, width);
        EXPECT_EQ(state.PixelsPerCm, 1) << width;
    }
}

TEST(SizeCaption, SizeThenZollMonitor) {
    EXPECT_EQ(measure::SizeCaption(19), "19 Zoll Monitor");
    EXPECT_EQ(measure::SizeCaption(15), "15 Zoll Monitor");
    EXPECT_EQ(measure::SizeCaption(24), "24 Zoll Monitor");
}

}  // namespace
