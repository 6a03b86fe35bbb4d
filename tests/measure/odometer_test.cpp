#include "measure/odometer.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "measure/calibration.h"
#include "tests/measure/meter_state_testing.h"

namespace {

using measure::MeterState;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The window holds its measurement as nine signed 32-bit integers in a
// fixed order, zero until the first reset; code builds states field by field
// in that order.
TEST(MeterState, StartsAtZeroAndTakesItsFieldsInTheirOrder) {
    EXPECT_EQ(measure::Fields(MeterState{}), (std::array<int32_t, 9>{}));
    const MeterState s{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(measure::Fields(s), (std::array<int32_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.LastX, 1);
    EXPECT_EQ(s.LastY, 2);
    EXPECT_EQ(s.PixelRest, 3);
    EXPECT_EQ(s.Centimeters, 4);
    EXPECT_EQ(s.Meters, 5);
    EXPECT_EQ(s.Kilometers, 6);
    EXPECT_EQ(s.PixelTotal, 7);
    EXPECT_EQ(s.MonitorInches, 8);
    EXPECT_EQ(s.PixelsPerCm, 9);
}

struct Counts {
    int32_t PixelRest, Centimeters, Meters, Kilometers, PixelTotal;
};

struct SampleCase {
    const char* name;
    int32_t perCm;
    Counts before;
    int32_t fromX, fromY, toX, toY;
    Counts after;
    int32_t shown;
};

MeterState Meter(const Counts& c, int32_t perCm, int32_t x, int32_t y) {
    return {x, y, c.PixelRest, c.Centimeters, c.Meters, c.Kilometers, c.PixelTotal, 19, perCm};
}

TEST(AddSample, EdgeCases) {
    // name, pixels per cm, counts before {rest, cm, m, km, total}, from x, y, to x, y,
    // counts after, total shown
    // clang-format off
    const SampleCase cases[] = {
        {"still cursor adds nothing",                        26, {10, 5, 3, 1, 500},      100,  100,  100,    100,    {10, 5, 3, 1, 500},       500},
        {"rest equal to the rate stays uncounted",           26, {0, 0, 0, 0, 0},         0,    0,    26,     0,      {26, 0, 0, 0, 26},        26},
        {"one more pixel counts it",                         26, {26, 0, 0, 0, 26},       26,   0,    27,     0,      {1, 1, 0, 0, 27},         27},
        {"3-4-5 move counts one centimetre",                 26, {0, 0, 0, 0, 0},         0,    0,    30,     40,     {24, 1, 0, 0, 50},        50},
        {"diagonal (1,1) is one pixel",                      26, {0, 0, 0, 0, 0},         0,    0,    1,      1,      {1, 0, 0, 0, 1},          1},
        {"diagonal (1,2) is two pixels",                     26, {0, 0, 0, 0, 0},         0,    0,    1,      2,      {2, 0, 0, 0, 2},          2},
        {"jump carries centimetres beyond 100",              26, {0, 40, 0, 0, 0},        0,    0,    2000,   0,      {24, 16, 1, 0, 2000},     2000},
        {"99 cm and one more",                               26, {26, 99, 5, 0, 1000},    0,    0,    0,      1,      {1, 0, 6, 0, 1001},       1001},
        {"999 m 99 cm and one more",                         26, {26, 99, 999, 3, 1000},  0,    0,    1,      0,      {1, 0, 0, 4, 1001},       1001},
        {"lowered rate counts the surplus without movement", 20, {60, 0, 0, 0, 7},        5,    5,    5,      5,      {20, 2, 0, 0, 7},         7},
        {"total below the limit is shown, then wraps",       26, {0, 0, 0, 0, 214748290}, 0,    0,    20,     0,      {20, 0, 0, 0, 0},         214748310},
        {"total reaching the limit stays",                   26, {0, 0, 0, 0, 214748280}, 0,    0,    20,     0,      {20, 0, 0, 0, 214748300}, 214748300},
        {"negative coordinates",                             26, {0, 0, 0, 0, 0},         -100, -100, -70,    -140,   {24, 1, 0, 0, 50},        50},
        {"move across the origin",                           26, {0, 0, 0, 0, 0},         -15,  20,   15,     -20,    {24, 1, 0, 0, 50},        50},
        {"largest exact diagonal",                           26, {0, 0, 0, 0, 0},         0,    0,    524288, 524288, {13, 17, 285, 0, 741455}, 741455},
        {"axis distance beyond 524288 counts as 524288",     26, {0, 0, 0, 0, 0},         kMin, 0,    kMax,   0,      {24, 64, 201, 0, 524288}, 524288},
        {"corner to corner carries into kilometres",         1,  {0, 0, 0, 0, 0},         kMin, kMin, kMax,   kMax,   {1, 54, 414, 7, 741455},  741455},
        {"kilometres stop at the largest count",             26, {26, 99, 999, kMax, 0},  0,    0,    1,      0,      {1, 0, 0, kMax, 1},       1},
        {"meter never reset counts pixels only",             0,  {0, 0, 0, 0, 0},         0,    0,    30,     40,     {0, 0, 0, 0, 50},         50},
    };
    // clang-format on
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeterState state = Meter(c.before, c.perCm, c.fromX, c.fromY);
        EXPECT_EQ(measure::AddSample(state, c.toX, c.toY), c.shown);
        EXPECT_EQ(state, Meter(c.after, c.perCm, c.toX, c.toY));
    }
}

TEST(ResetMeter, ZeroesCountsKeepsPositionAndMeasuresOnFromIt) {
    MeterState state{-40, 10, 20, 55, 731, 12, 9999, 24, 16};
    measure::ResetMeter(state, 1024);
    EXPECT_EQ(state, (MeterState{-40, 10, 0, 0, 0, 0, 0, 19, 26}));

    EXPECT_EQ(measure::AddSample(state, -10, 50), 50);
    EXPECT_EQ(state, (MeterState{-10, 50, 24, 1, 0, 0, 50, 19, 26}));
}

TEST(ResetMeter, NarrowScreensCountOnePixelPerCentimetre) {
    const struct {
        int32_t width, perCm;
    } cases[] = {{100, 2}, {49, 1}, {48, 1}, {1, 1}, {0, 1}, {-1024, 1}, {kMin, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        MeterState state;
        measure::ResetMeter(state, c.width);
        EXPECT_EQ(state.PixelsPerCm, c.perCm);
    }

    MeterState state;
    measure::ResetMeter(state, 0);
    EXPECT_EQ(measure::AddSample(state, 3, 4), 5);
    EXPECT_EQ(state.Centimeters, 4);
    EXPECT_EQ(state.PixelRest, 1);
}

TEST(CountText, PlainDecimal) {
    const struct {
        int32_t count;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {214748310, "214748310"},
                 {-5, "-5"},
                 {kMax, "2147483647"},
                 {kMin, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(measure::CountText(c.count), c.text);
}

}  // namespace
