// pointer-wiggle SECONDS: moves the pointer of $DISPLAY in a slow circle,
// 50 moves a second, for the given time, like a hand that never rests.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pointer-wiggle SECONDS\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "pointer-wiggle: cannot open the display\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0;; ++i) {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (t >= seconds) break;
        const double a = i * 0.05;
        XTestFakeMotionEvent(d, DefaultScreen(d), static_cast<int>(w / 2 + std::cos(a) * w / 3),
                             static_cast<int>(h / 2 + std::sin(a) * h / 3), CurrentTime);
        XFlush(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(d);
    return 0;
}
