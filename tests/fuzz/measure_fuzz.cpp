// libFuzzer target: arbitrary sequences of meter operations with arbitrary
// coordinates and screen widths. Aborts when a count leaves its range or a
// sample's pixels do not all end up in the counts.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "measure/calibration.h"
#include "measure/odometer.h"
#include "tests/measure/meter_rules.h"

namespace {

__extension__ typedef __int128 Wide;

constexpr int32_t kMax = 2147483647;

void Require(bool ok, std::string_view what) {
    if (!ok) {
        std::fprintf(stderr, "meter invariant broken: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

int64_t Isqrt(int64_t n) {
    int64_t low = 0, high = 3037000499;  // floor(sqrt(2^63 - 1))
    while (low < high) {
        const int64_t mid = low + (high - low + 1) / 2;
        if (mid * mid <= n) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

int64_t CappedAxis(int32_t from, int32_t to) {
    const int64_t d = int64_t{to} - from;
    const int64_t a = d < 0 ? -d : d;
    return a < 524288 ? a : 524288;
}

// Everything the centimetre chain holds, in pixels at the given rate.
Wide ChainPixels(const measure::MeterState& s, int32_t perCm) {
    const Wide centimeters = (Wide{s.Kilometers} * 1000 + s.Meters) * 100 + s.Centimeters;
    return centimeters * perCm + s.PixelRest;
}

using measure::MeterPhase;

void CheckRanges(const measure::MeterState& s, MeterPhase phase) {
    const std::string_view broken = measure::BrokenMeterRule(s, phase);
    Require(broken.empty(), broken);
}

void Sample(measure::MeterState& s, int32_t x, int32_t y, bool reset) {
    const measure::MeterState before = s;
    const int64_t dx = CappedAxis(s.LastX, x), dy = CappedAxis(s.LastY, y);
    const int64_t step = Isqrt(dx * dx + dy * dy);

    const int32_t shown = measure::AddSample(s, x, y);

    Require(shown == before.PixelTotal + step, "shown total is not previous total plus step");
    Require(s.PixelTotal == (shown > 214748300 ? 0 : shown), "total limit");
    Require(s.LastX == x && s.LastY == y, "previous sample not stored");
    Require(s.MonitorInches == before.MonitorInches && s.PixelsPerCm == before.PixelsPerCm,
            "sample changed the calibration");
    if (reset && s.Kilometers < kMax) {
        Require(ChainPixels(s, s.PixelsPerCm) == ChainPixels(before, s.PixelsPerCm) + step,
                "pixels lost or gained in the centimetre chain");
    }
    CheckRanges(s, reset ? MeterPhase::Counting : MeterPhase::NeverReset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    measure::MeterState meter;
    meter.LastX = input.ConsumeIntegral<int32_t>();
    meter.LastY = input.ConsumeIntegral<int32_t>();
    bool reset = false;
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 4)) {
            case 0: {  // a jump anywhere
                const int32_t x = input.ConsumeIntegral<int32_t>();
                const int32_t y = input.ConsumeIntegral<int32_t>();
                Sample(meter, x, y, reset);
                break;
            }
            case 1: {  // a short move
                const int64_t x = int64_t{meter.LastX} + input.ConsumeIntegral<int8_t>();
                const int64_t y = int64_t{meter.LastY} + input.ConsumeIntegral<int8_t>();
                Sample(meter,
                       static_cast<int32_t>(x < -kMax - 1 ? -kMax - 1
                                            : x > kMax    ? kMax
                                                          : x),
                       static_cast<int32_t>(y < -kMax - 1 ? -kMax - 1
                                            : y > kMax    ? kMax
                                                          : y),
                       reset);
                break;
            }
            case 2: {
                const measure::MeterState before = meter;
                measure::SizeUp(meter, input.ConsumeIntegral<int32_t>());
                Require(meter.MonitorInches >= before.MonitorInches, "SizeUp went down");
                CheckRanges(meter, reset ? MeterPhase::SizeJustChanged : MeterPhase::NeverReset);
                break;
            }
            case 3: {
                const measure::MeterState before = meter;
                measure::SizeDown(meter, input.ConsumeIntegral<int32_t>());
                Require(meter.MonitorInches <= before.MonitorInches, "SizeDown went up");
                CheckRanges(meter, reset ? MeterPhase::SizeJustChanged : MeterPhase::NeverReset);
                break;
            }
            default:
                measure::ResetMeter(meter, input.ConsumeIntegral<int32_t>());
                reset = true;
                Require(meter.PixelTotal == 0 && meter.Kilometers == 0 &&
                            meter.MonitorInches == measure::DefaultMonitorInches,
                        "reset left counts");
                CheckRanges(meter, MeterPhase::Counting);
                break;
        }
    }
    return 0;
}
