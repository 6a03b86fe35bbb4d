// pointer-mover SECONDS: moves the pointer through XTest in a circle (radius
// 300 around the screen's centre, clear of a centred small window) 100 times
// a second, so that programs that follow it see continuous motion.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "pointer-mover: cannot open display\n");
        return 1;
    }
    const int cx = DisplayWidth(dpy, DefaultScreen(dpy)) / 2;
    const int cy = DisplayHeight(dpy, DefaultScreen(dpy)) / 2;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const long steps = long(seconds * 100);
    for (long i = 0; i < steps; ++i) {
        const double a = double(i) * 0.05;
        XTestFakeMotionEvent(dpy, 0, cx + int(300 * std::cos(a)), cy + int(300 * std::sin(a)),
                             CurrentTime);
        XFlush(dpy);
        next.tv_nsec += 10000000;
        if (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    XCloseDisplay(dpy);
    return 0;
}
