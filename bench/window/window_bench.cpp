// The cost of one timer tick of the main window on the headless platform,
// and how many pixels a tick presents.
#include <benchmark/benchmark.h>

#include "ui/platform/headless/headless.h"
#include "window/Pelvoran.h"

namespace {

namespace hl = ui::headless;

struct Window {
    Window() {
        hl::Reset();
        // Every tick runs the handler, as where the system tells of no
        // motion: a sleeping sampler would leave the still ticks out.
        hl::SetMotionEvents(false);
        hl::SetCursor(100, 100);
        app.Initialize();
        form = &app.CreateForm<TDLG_PELVORAN>();
        form->Show();
        hl::FireTimers();
    }
    ~Window() { hl::Reset(); }
    ui::TApplication app{"HLV_Pelvoran"};
    TDLG_PELVORAN* form = nullptr;
};

void BM_TickStill(benchmark::State& state) {
    Window w;
    const uint64_t before = hl::PixelsPresented();
    for (auto _ : state) hl::FireTimers();
    state.counters["px_per_tick"] = benchmark::Counter(
        static_cast<double>(hl::PixelsPresented() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickStill);

// The pointer walks a small square, 7 pixels a tick, like a hand on a desk.
void BM_TickMoving(benchmark::State& state) {
    Window w;
    const uint64_t before = hl::PixelsPresented();
    int32_t i = 0;
    for (auto _ : state) {
        const int32_t phase = (i / 40) % 4, step = (i % 40) * 7;
        const int32_t x = phase == 0 ? step : phase == 1 ? 280 : phase == 2 ? 280 - step : 0;
        const int32_t y = phase == 0 ? 0 : phase == 1 ? step : phase == 2 ? 280 : 280 - step;
        hl::SetCursor(100 + x, 100 + y);
        hl::FireTimers();
        ++i;
    }
    state.counters["px_per_tick"] = benchmark::Counter(
        static_cast<double>(hl::PixelsPresented() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickMoving);

}  // namespace

BENCHMARK_MAIN();
