// X11 backend: what RandR tells of the screen (the primary monitor) and of
// the server (whether it is Xwayland, in a Wayland session).
#include <X11/extensions/Xrandr.h>

#include <cstring>

#include "ui/platform/x11/x11_internal.h"

namespace ui::platform {

using x11::S;

namespace x11 {

// The primary monitor's width by RandR 1.5: the monitor marked primary; when
// none is, the one at the root's origin (the first listed of those); 0 when
// the server has no RandR 1.5 or lists no monitor.
int32_t PrimaryMonitorWidth() {
    const State& s = S();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!s.dpy || !XRRQueryExtension(s.dpy, &event, &error) ||
        !XRRQueryVersion(s.dpy, &major, &minor) || major < 1 || (major == 1 && minor < 5))
        return 0;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(s.dpy, s.root, True, &count);
    if (!monitors) return 0;
    int32_t width = 0;
    for (int i = 0; i < count && !width; ++i)
        if (monitors[i].primary) width = monitors[i].width;
    for (int i = 0; i < count && !width; ++i)
        if (monitors[i].x == 0 && monitors[i].y == 0) width = monitors[i].width;
    XRRFreeMonitors(monitors);
    return width;
}

// Whether the X server is Xwayland: newer ones announce an XWAYLAND
// extension; older ones (Debian 12's 22.1) name their RandR outputs
// XWAYLAND0, XWAYLAND1, ...
bool IsXwayland() {
    const State& s = S();
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(s.dpy, "XWAYLAND", &opcode, &event, &error)) return true;
    if (!XRRQueryExtension(s.dpy, &event, &error)) return false;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(s.dpy, s.root);
    if (!res) return false;
    bool found = false;
    for (int i = 0; i < res->noutput && !found; ++i) {
        XRROutputInfo* out = XRRGetOutputInfo(s.dpy, res, res->outputs[i]);
        if (!out) continue;
        found = out->name && std::strncmp(out->name, "XWAYLAND", 8) == 0;
        XRRFreeOutputInfo(out);
    }
    XRRFreeScreenResources(res);
    return found;
}

}  // namespace x11

std::string SessionNotice() {
    const x11::State& s = x11::S();
    if (!s.dpy || !s.xwayland || x11::PointerSource()) return {};
    if (s.pointerModule && !s.pointerModule->notice().empty()) return s.pointerModule->notice();
    // Under Wayland an X program sees the pointer only while it is over an
    // X window; no portable way gives it the pointer anywhere else.
    return "Diese Sitzung läuft unter Wayland.\n"
           "Das Programm sieht den Mauszeiger nur über X-Fenstern\n"
           "und zählt nur die Bewegungen dort.\n"
           "In einer X11-Sitzung wird jede Bewegung gezählt";
}

}  // namespace ui::platform
