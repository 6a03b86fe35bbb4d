// The pointer source of this run: the first of the compositors' interfaces
// that answers at start.
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/platform/wayland_pointer/pointer_source.h"

namespace ui::platform::pointer {

namespace {

void (*g_quit)() = nullptr;
Rect (*g_xScreen)() = nullptr;

// SIGTERM and SIGINT end the loop the regular way, so that the source can
// take back from the compositor what it placed there.
void OnQuitSignal(int) {
    if (g_quit) g_quit();
}

void CatchQuitSignals() {
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;  // started to ignore it: stays so
        struct sigaction sa {};
        sa.sa_handler = OnQuitSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

struct Chosen {
    std::unique_ptr<Source> source;
    std::string notice;
    bool started = false;
};

Chosen& C() {
    static Chosen chosen;
    return chosen;
}

}  // namespace

void ToXPixels(double lx, double ly, const LogicalDesktop& desktop, Rect xScreen, int32_t& x,
               int32_t& y) {
    auto one = [](double v, double origin, double size, int32_t xSize) {
        const double scaled = size > 0 && xSize > 0 ? (v - origin) * xSize / size : v;
        return int32_t(std::lround(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX))));
    };
    x = one(lx, desktop.x, desktop.w, xScreen.w);
    y = one(ly, desktop.y, desktop.h, xScreen.h);
}

Rect XScreen() {
    return g_xScreen ? g_xScreen() : Rect{};
}

namespace {

void Start(void (*quit)(), Rect (*xScreen)()) {
    Chosen& c = C();
    if (c.started) return;
    c.started = true;
    g_quit = quit;
    g_xScreen = xScreen;
    // Hyprland sets its signature for every program it starts; elsewhere the
    // variable is absent and its socket is not looked for.
    c.source = OpenHyprland();
    if (!c.source) c.source = OpenKWin();
    if (!c.source) c.source = OpenGnome(c.notice);
    // The desktops without an interface of their own above: any that offers
    // cursor capture sessions.
    if (!c.source) c.source = OpenCapture();
    if (c.source) {
        c.notice.clear();
        CatchQuitSignals();
    }
}

bool Active() {
    return C().source != nullptr;
}

// Without a source: -1, nothing, true, true and 0 below.
SysError Read(int32_t& x, int32_t& y) {
    Chosen& c = C();
    if (!c.source) return {kErrSourceStopped, "Keine Quelle für den Mauszeiger"};
    return c.source->Read(x, y);
}

int MotionFd() {
    return C().source ? C().source->MotionFd() : -1;
}

void Listen(bool on) {
    if (C().source) C().source->Listen(on);
}

bool Dispatch() {
    return !C().source || C().source->Dispatch();
}

bool MovedSinceRead() {
    return !C().source || C().source->MovedSinceRead();
}

int64_t MovedNs() {
    return C().source ? C().source->MovedNs() : 0;
}

int64_t SilentDueNs() {
    return C().source ? C().source->SilentDueNs() : 0;
}

const std::string& Notice() {
    return C().notice;
}

void Stop() {
    Chosen& c = C();
    c.source.reset();
    c.started = false;
    c.notice.clear();
}

}  // namespace

const ModuleApi& Module() {
    static const ModuleApi api{
        sizeof(ModuleApi),
        PELVORAN_POINTER_MODULE_SIGNATURE,
        Start,
        Active,
        Read,
        MotionFd,
        Listen,
        Dispatch,
        MovedSinceRead,
        MovedNs,
        SilentDueNs,
        Notice,
        Stop,
    };
    return api;
}

}  // namespace ui::platform::pointer
