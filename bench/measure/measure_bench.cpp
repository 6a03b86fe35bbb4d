// Cost of one timer tick's arithmetic and of a calibration.
// Run: measure_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "measure/calibration.h"
#include "measure/odometer.h"

namespace {

struct Point {
    int32_t x, y;
};

// A cursor path of short hand-like moves, with a jump now and then.
std::array<Point, 4096> CursorPath() {
    std::array<Point, 4096> path{};
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> move(-40, 40);
    int32_t x = 500, y = 400;
    for (Point& p : path) {
        if (random() % 64 == 0) {
            x = static_cast<int32_t>(random() % 1920);
            y = static_cast<int32_t>(random() % 1080);
        } else {
            x += move(random);
            y += move(random);
        }
        p = {x, y};
    }
    return path;
}

void BM_AddSampleMoving(benchmark::State& bench) {
    const auto path = CursorPath();
    measure::MeterState meter;
    meter.LastX = path.back().x;
    meter.LastY = path.back().y;
    measure::ResetMeter(meter, 1920);
    size_t i = 0;
    for (auto _ : bench) {
        const Point& p = path[i];
        i = (i + 1) % path.size();
        benchmark::DoNotOptimize(measure::AddSample(meter, p.x, p.y));
    }
    benchmark::DoNotOptimize(meter);
}
BENCHMARK(BM_AddSampleMoving);

void BM_AddSampleStill(benchmark::State& bench) {
    measure::MeterState meter;
    meter.LastX = 640;
    meter.LastY = 480;
    measure::ResetMeter(meter, 1920);
    int32_t x = 640, y = 480;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(measure::AddSample(meter, x, y));
    }
    benchmark::DoNotOptimize(meter);
}
BENCHMARK(BM_AddSampleStill);

void BM_PixelsPerCmFor(benchmark::State& bench) {
    static constexpr int32_t kWidths[] = {800, 1024, 1280, 1366, 1600, 1920, 2560, 3840};
    const auto& sizes = measure::MonitorSizeTable;
    size_t i = 0;
    for (auto _ : bench) {
        const int32_t inches = sizes[i % sizes.size()].Inches;
        const int32_t width = kWidths[i % 8];
        ++i;
        benchmark::DoNotOptimize(measure::PixelsPerCmFor(inches, width));
    }
}
BENCHMARK(BM_PixelsPerCmFor);

}  // namespace

BENCHMARK_MAIN();
