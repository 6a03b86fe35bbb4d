// pointer-mover SECONDS [HZ]: moves the pointer through XTest in a circle
// (radius 300 around the screen's centre, clear of a centred small window)
// HZ times a second (default 100), so that programs that follow it see a
// device's continuous motion. One turn takes about 1.26 s whatever the rate.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30;
    const double hz = argc > 2 ? std::atof(argv[2]) : 100;
    if (seconds <= 0 || hz <= 0 || hz > 1000) {
        std::fprintf(stderr, "usage: pointer-mover SECONDS [HZ]\n");
        return 2;
    }
    const long stepNs = long(1e9 / hz);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "pointer-mover: cannot open display\n");
        return 1;
    }
    const int cx = DisplayWidth(dpy, DefaultScreen(dpy)) / 2;
    const int cy = DisplayHeight(dpy, DefaultScreen(dpy)) / 2;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const long steps = long(seconds * hz);
    for (long i = 0; i < steps; ++i) {
        const double a = double(i) * 5.0 / hz;
        XTestFakeMotionEvent(dpy, 0, cx + int(300 * std::cos(a)), cy + int(300 * std::sin(a)),
                             CurrentTime);
        XFlush(dpy);
        next.tv_nsec += stepNs;
        while (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    XCloseDisplay(dpy);
    return 0;
}
