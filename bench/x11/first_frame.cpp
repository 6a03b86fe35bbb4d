// first-frame RUNS PROGRAM [ARGS...]: starts PROGRAM RUNS times and prints,
// per run and as a median, the milliseconds from the start of the process
// until its first top-level window shows drawn content: the window is looked
// up in the window manager's client list by _NET_WM_PID and grabbed every
// millisecond until its pixels are no longer all one colour (a freshly mapped
// window shows only its background). The program is then killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

int Ignore(Display*, XErrorEvent*) {
    return 0;
}

std::vector<Window> Clients(Display* dpy) {
    const Atom list = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> out;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), list, 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        const long* wins = reinterpret_cast<const long*>(data);
        out.assign(wins, wins + count);
    }
    if (data) XFree(data);
    if (out.empty()) {
        // No window manager: the top-level windows are the root's children.
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
            out.assign(children, children + n);
            XFree(children);
        }
    }
    return out;
}

// The window with _NET_WM_PID `pid`, or else (programs that do not set it,
// like xeyes) a client window that was not there before the start.
Window FindWindow(Display* dpy, pid_t pid, const std::vector<Window>& before) {
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window fresh = 0;
    for (Window w : Clients(dpy)) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* p = nullptr;
        const bool hasPid = XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                               &format, &n, &after, &p) == Success &&
                            p && n == 1;
        const bool mine = hasPid && *reinterpret_cast<const long*>(p) == pid;
        if (p) XFree(p);
        if (mine) return w;
        if (!hasPid && std::find(before.begin(), before.end(), w) == before.end()) fresh = w;
    }
    return fresh;
}

bool HasContent(Display* dpy, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return false;
    XImage* img =
        XGetImage(dpy, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return false;
    const unsigned long first = XGetPixel(img, 0, 0);
    bool varied = false;
    for (int y = 0; y < a.height && !varied; ++y)
        for (int x = 0; x < a.width && !varied; ++x) varied = XGetPixel(img, x, y) != first;
    XDestroyImage(img);
    return varied;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first-frame RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    XSetErrorHandler(Ignore);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        pid_t pid = -1;
        const std::vector<Window> before = Clients(dpy);
        const double start = NowMs();
        if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) return 1;
        double shown = -1;
        Window w = 0;
        while (NowMs() - start < 5000) {
            if (!w) w = FindWindow(dpy, pid, before);
            if (w && HasContent(dpy, w)) {
                shown = NowMs() - start;
                break;
            }
            timespec ms{0, 1000000};
            nanosleep(&ms, nullptr);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (shown < 0) {
            std::printf("run %d: no drawn window within 5 s\n", r + 1);
            return 1;
        }
        times.push_back(shown);
        timespec settle{0, 200000000};
        nanosleep(&settle, nullptr);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
    return 0;
}
