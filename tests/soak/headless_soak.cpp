// pelvoran-soak TICKS SEED: drives the main window on the headless platform
// with random motion, size changes, screen changes and resets, checks every
// field of the meter after every tick, and checks that the resident memory
// after the first tenth of the run does not grow by more than 64 KB.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "measure/calibration.h"
#include "measure/odometer.h"
#include "tests/measure/meter_rules.h"
#include "ui/platform/headless/headless.h"
#include "window/Pelvoran.h"

namespace {

namespace hl = ui::headless;

long ResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(f);
    return kb;
}

// The ranges every field keeps after a tick, and labels that match them.
std::string Check(const TDLG_PELVORAN& w) {
    const measure::MeterState& s = w.Meter();
    const std::string_view broken = measure::BrokenMeterRule(s);
    if (!broken.empty()) return "broken rule: " + std::string(broken);
    if (w.CM->Caption() != measure::CountText(s.Centimeters)) return "CM label differs";
    if (w.M->Caption() != measure::CountText(s.Meters)) return "M label differs";
    if (w.KM->Caption() != measure::CountText(s.Kilometers)) return "KM label differs";
    if (w.ZStr->Caption() != measure::SizeCaption(s.MonitorInches)) return "ZStr label differs";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelvoran-soak TICKS SEED\n");
        return 2;
    }
    const uint64_t ticks = std::strtoull(argv[1], nullptr, 10);
    std::mt19937_64 rng(std::strtoull(argv[2], nullptr, 10));

    hl::Reset();
    hl::SetMotionEvents(false);  // every tick runs, also at rest and after a Reset
    hl::SetCursor(640, 512);
    ui::TApplication app("HLV_Pelvoran");
    app.Initialize();
    TDLG_PELVORAN& w = app.CreateForm<TDLG_PELVORAN>();
    w.Show();

    static const int32_t kWidths[] = {1024, 1280, 1600, 1920, 2560, 3840, 800, 48, 0, 7680};
    int32_t x = 640, y = 512;
    long rssAfterWarmUp = -1;
    for (uint64_t i = 0; i < ticks; ++i) {
        const uint32_t r = static_cast<uint32_t>(rng());
        const uint32_t pick = r % 100000;
        if (pick == 0) {
            app.Dispatch([&] { w.RESET(); });
        } else if (pick <= 50) {
            app.Dispatch([&] { w.ZUP(); });
        } else if (pick <= 100) {
            app.Dispatch([&] { w.ZDOWN(); });
        } else if (pick <= 120) {
            hl::SetScreenWidth(kWidths[rng() % std::size(kWidths)]);
        } else if (pick <= 220) {
            // A teleport anywhere, negative coordinates included.
            x = static_cast<int32_t>(rng() % 20001) - 10000;
            y = static_cast<int32_t>(rng() % 20001) - 10000;
        } else {
            // A hand on a desk: up to 40 pixels each way.
            x += static_cast<int32_t>(rng() % 81) - 40;
            y += static_cast<int32_t>(rng() % 81) - 40;
        }
        hl::SetCursor(x, y);
        hl::FireTimers();
        const std::string fault = Check(w);
        if (!fault.empty()) {
            std::fprintf(stderr, "tick %" PRIu64 ": %s\n", i, fault.c_str());
            return 1;
        }
        if (i == ticks / 10) rssAfterWarmUp = ResidentKb();
    }
    const long rssEnd = ResidentKb();
    const measure::MeterState& s = w.Meter();
    std::printf("%" PRIu64
                " ticks: %d km %d m %d cm, pixel total %d, errors %d; "
                "resident %ld KB after a tenth, %ld KB at the end\n",
                ticks, s.Kilometers, s.Meters, s.Centimeters, s.PixelTotal, app.ErrorBoxesShown(),
                rssAfterWarmUp, rssEnd);
    if (rssAfterWarmUp > 0 && rssEnd - rssAfterWarmUp > 64) {
        std::fprintf(stderr, "resident memory grew by %ld KB\n", rssEnd - rssAfterWarmUp);
        return 1;
    }
    return 0;
}
