// with-monitors WxH+X+Y[p]... -- CMD [ARGS...]
// Divides the current X display's screen into RandR monitors, runs CMD and
// exits with its status. The one monitor marked `p` is the primary; it also
// takes over the screen's output, so the automatic monitor that covers the
// whole screen is gone and exactly the given monitors remain. CMD finds the
// number of monitors in PELVORAN_MONITORS and the primary, as WxH+X+Y, in
// PELVORAN_PRIMARY.
//
// Monitors a client defines live as long as its connection: this program
// stays connected until CMD ends. (Debian 12's `xrandr --setmonitor` did
// nothing on Xvfb; XRRSetMonitor does.)
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Monitor {
    int w = 0, h = 0, x = 0, y = 0;
    bool primary = false;
};

bool Parse(const char* text, Monitor& m) {
    char mark[2] = {0, 0};
    const int n = std::sscanf(text, "%dx%d+%d+%d%1s", &m.w, &m.h, &m.x, &m.y, mark);
    if (n < 4 || m.w <= 0 || m.h <= 0 || m.x < 0 || m.y < 0) return false;
    if (n == 5 && mark[0] != 'p') return false;
    m.primary = n == 5;
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: with-monitors WxH+X+Y[p]... -- CMD [ARGS...]\n");
    return 2;
}

// Lists the monitors the server now reports, as a reader of the test log
// wants to see them.
bool Report(Display* dpy, Window root, size_t want) {
    int n = 0;
    XRRMonitorInfo* list = XRRGetMonitors(dpy, root, True, &n);
    for (int i = 0; i < n; ++i) {
        char* name = XGetAtomName(dpy, list[i].name);
        std::printf("with-monitors: %s %dx%d%+d%+d%s\n", name ? name : "?", list[i].width,
                    list[i].height, list[i].x, list[i].y, list[i].primary ? " primary" : "");
        if (name) XFree(name);
    }
    std::fflush(stdout);
    if (list) XRRFreeMonitors(list);
    return size_t(n) == want;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Monitor> monitors;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        Monitor m;
        if (!Parse(argv[i], m)) return Usage();
        monitors.push_back(m);
    }
    int primaries = 0;
    for (const Monitor& m : monitors) primaries += m.primary ? 1 : 0;
    if (primaries != 1 || i + 1 >= argc) return Usage();
    char** command = argv + i + 1;

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "with-monitors: cannot open the display\n");
        return 2;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &event, &error) || !XRRQueryVersion(dpy, &major, &minor) ||
        major * 100 + minor < 105) {
        std::fprintf(stderr, "with-monitors: the X server has no RandR 1.5 (monitors)\n");
        return 2;
    }
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources* res = XRRGetScreenResources(dpy, root);
    RROutput output = res && res->noutput > 0 ? res->outputs[0] : None;

    for (size_t k = 0; k < monitors.size(); ++k) {
        const Monitor& m = monitors[k];
        XRRMonitorInfo* info = XRRAllocateMonitor(dpy, m.primary && output ? 1 : 0);
        const std::string name = "MONITOR-" + std::to_string(k + 1);
        info->name = XInternAtom(dpy, name.c_str(), False);
        info->primary = m.primary;
        info->automatic = False;
        info->x = m.x;
        info->y = m.y;
        info->width = m.w;
        info->height = m.h;
        // Physical size at 96 dots per inch.
        info->mwidth = m.w * 254 / 960;
        info->mheight = m.h * 254 / 960;
        if (m.primary && output) info->outputs[0] = output;
        XRRSetMonitor(dpy, root, info);
        XRRFreeMonitors(info);
    }
    if (res) XRRFreeScreenResources(res);
    XSync(dpy, False);
    if (!Report(dpy, root, monitors.size())) {
        std::fprintf(stderr, "with-monitors: the server does not report the monitors given\n");
        return 2;
    }

    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(dpy));
        // What the Wine tests need to know of the layout: that the screen is
        // divided, and where the primary is.
        setenv("PELVORAN_MONITORS", std::to_string(monitors.size()).c_str(), 1);
        for (const Monitor& m : monitors)
            if (m.primary)
                setenv("PELVORAN_PRIMARY",
                       (std::to_string(m.w) + "x" + std::to_string(m.h) + "+" +
                        std::to_string(m.x) + "+" + std::to_string(m.y))
                           .c_str(),
                       1);
        execvp(command[0], command);
        std::fprintf(stderr, "with-monitors: cannot run %s\n", command[0]);
        _exit(127);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    XCloseDisplay(dpy);
    if (child < 0) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
