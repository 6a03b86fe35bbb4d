// The floor for the process benchmark: the least an X program can do to
// follow the pointer as often as Pelvoran samples it. It opens a connection,
// asks XQueryPointer once every sampling period and does nothing else (no
// window, no drawing).
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>

#include <cstdio>

#include "window/sampling_period.h"

namespace {

long long NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

int main() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "pointer-floor: cannot open display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
    long long due = NowMs() + SamplingPeriodMs;
    volatile long sum = 0;  // keeps the reads from being thrown away
    for (;;) {
        const long long wait = due - NowMs();
        if (wait > 0) {
            poll(&pfd, 1, int(wait));
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
            continue;
        }
        due += SamplingPeriodMs;
        Window r = 0, c = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (XQueryPointer(dpy, root, &r, &c, &rx, &ry, &wx, &wy, &mask)) sum = sum + rx + ry;
    }
}
