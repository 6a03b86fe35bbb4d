// pelvoran-e2e [OPTIONS] PROGRAM SCENARIO
// Starts PROGRAM on the current X display, plays SCENARIO against its window
// and compares every `dump`/`bmp` with pelvoran-sim's render of the scenario
// up to that point. Ends with "N passed, M failed"; exit code 1 on a failure.
//
// Options:
//   --wine              PROGRAM is a Windows .exe, started by tests/windows/wine-run.sh
//   --sim PATH          pelvoran-sim (default: beside this driver's build)
//   --sim-args "ARGS"   passed through to pelvoran-sim (e.g. Wine's colours)
//   --caption TEXT      the main window's exact caption
//   --strace LOG        run PROGRAM under strace and check what it opened
//   --out DIR           where pictures of a mismatch are written
//   --hold MS           how long each pointer position is held: more than the
//                       program's sampling period (default 1.5 periods)
//   --deadline MS       how long a comparison may take (default 3000)
// pelvoran-e2e --probe  exits 0 when an X display can be opened.
//
// Besides pelvoran-sim's commands a scenario may use: expect-above yes|no,
// expect-box yes|no, expect-frame, expect-place, drag DX DY (by the caption
// bar), shot FILE.png, close, monitor NAME X Y W H [primary] (before start),
// resize W H (xrandr -s), wm stop|start, destroy-box, expect-rest SECONDS
// MOST (the pointer rests; the program's threads may wake at most MOST times
// meanwhile, counted as the times they went back to sleep). wm-above yes|no, also a pelvoran-sim
// command, here asks the window manager as a pager would.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/driver/player.h"

#ifndef PELVORAN_WINE_DIR
#define PELVORAN_WINE_DIR "."
#endif
#ifndef PELVORAN_SIM_PATH
#define PELVORAN_SIM_PATH "pelvoran-sim"
#endif
#ifndef PELVORAN_CAPTION
#define PELVORAN_CAPTION "Halvessan Pelvoran by pelvoran.example.org"
#endif

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: pelvoran-e2e [--wine] [--sim PATH] [--sim-args \"ARGS\"] [--caption TEXT]\n"
        "                    [--strace LOG] [--out DIR] [--hold MS] [--deadline MS]\n"
        "                    PROGRAM SCENARIO\n"
        "       pelvoran-e2e --probe\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    opt.sim = PELVORAN_SIM_PATH;
    opt.caption = PELVORAN_CAPTION;
    opt.wineRun = std::string(PELVORAN_WINE_DIR) + "/wine-run.sh";
    opt.wineStop = std::string(PELVORAN_WINE_DIR) + "/wine-stop.sh";
    std::string positional[2];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--probe") {
            Display* dpy = XOpenDisplay(nullptr);
            if (dpy) XCloseDisplay(dpy);
            return dpy ? 0 : 1;
        } else if (arg == "--wine") {
            opt.wine = true;
        } else if (arg == "--sim" && hasValue) {
            opt.sim = argv[++i];
        } else if (arg == "--sim-args" && hasValue) {
            opt.simArgs = argv[++i];
        } else if (arg == "--caption" && hasValue) {
            opt.caption = argv[++i];
        } else if (arg == "--strace" && hasValue) {
            opt.straceLog = argv[++i];
        } else if (arg == "--out" && hasValue) {
            opt.outDir = argv[++i];
        } else if (arg == "--hold" && hasValue) {
            opt.holdMs = std::atoi(argv[++i]);
        } else if (arg == "--deadline" && hasValue) {
            opt.deadlineMs = std::atoi(argv[++i]);
        } else if (arg.rfind("--", 0) == 0 || count == 2) {
            return Usage();
        } else {
            positional[count++] = arg;
        }
    }
    if (count != 2 || opt.holdMs <= 0 || opt.deadlineMs <= 0) return Usage();
    if (opt.holdMs <= static_cast<int>(SamplingPeriodMs)) {
        std::fprintf(stderr,
                     "pelvoran-e2e: --hold %d ms is not longer than the program's sampling "
                     "period of %u ms: a position held that briefly may never be sampled\n",
                     opt.holdMs, static_cast<unsigned>(SamplingPeriodMs));
        return 2;
    }
    opt.program = positional[0];
    opt.scenario = positional[1];
    return Player(opt).Run();
}
