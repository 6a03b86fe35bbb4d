// X11 backend on plain Xlib: connection, system queries, timers and the loop.
//
// One thread. The loop handles every queued X event, fires the timers that
// are due, then sleeps in poll() on the X connection (and any descriptor a
// pointer source watches) until input arrives or the next timer is due: no
// busy waiting, and no wake-up at all while nothing is due. The error box
// runs the same loop nested.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/platform/classic_colors.h"
#include "ui/platform/x11/x11_internal.h"
#include "ui/platform/x11/x11_pointer_loader.h"

namespace ui::platform {

using namespace x11;

namespace x11 {

State& S() {
    static State state;
    return state;
}

namespace {

// What the backend reports by itself starts with the application title.
std::string& Title() {
    static std::string title;
    return title;
}

// A lost connection cannot be recovered from: say so in one line and leave.
// Xlib would exit on return anyway; _exit avoids running destructors that
// would talk to the dead connection again.
int OnIoError(Display*) {
    if (S().pointerModule) S().pointerModule->stop();
    const std::string line = Title() + ": Verbindung zum X-Server verloren\n";
    ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
    _exit(1);
}

// A request on the main window after another client destroyed it: the window
// is gone, which the program treats as closed (and the error box, as
// dismissed). Any other protocol error is reported once in the program's own
// words, and the program carries on.
int OnXError(Display* dpy, XErrorEvent* e) {
    State& s = S();
    const bool gone = e->error_code == BadWindow || e->error_code == BadDrawable;
    if (gone && s.main.win && e->resourceid == s.main.win) {
        s.mainLost = true;
        return 0;
    }
    // The error box destroyed the same way: its DestroyNotify closes it.
    if (gone && s.box.win && e->resourceid == s.box.win) return 0;
    static std::vector<std::pair<int, int>> reported;
    const std::pair<int, int> kind{e->error_code, e->request_code};
    if (std::find(reported.begin(), reported.end(), kind) != reported.end()) return 0;
    reported.push_back(kind);
    char text[160] = {};
    XGetErrorText(dpy, e->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: Fehler im X-Protokoll: %s (Anfrage %d.%d, Objekt 0x%lx)\n",
                 Title().c_str(), text, e->request_code, e->minor_code, e->resourceid);
    return 0;
}

// Each atom's name beside the member it fills, so no two can be swapped.
struct AtomName {
    const char* name;
    Atom Atoms::*member;
};
constexpr AtomName kAtomNames[] = {
    {"WM_PROTOCOLS", &Atoms::wmProtocols},
    {"WM_DELETE_WINDOW", &Atoms::wmDeleteWindow},
    {"_NET_WM_PING", &Atoms::netWmPing},
    {"_NET_WM_NAME", &Atoms::netWmName},
    {"_NET_WM_ICON_NAME", &Atoms::netWmIconName},
    {"UTF8_STRING", &Atoms::utf8String},
    {"_NET_WM_ICON", &Atoms::netWmIcon},
    {"_NET_WM_PID", &Atoms::netWmPid},
    {"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
    {"_NET_WM_WINDOW_TYPE_UTILITY", &Atoms::netWmWindowTypeUtility},
    {"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::netWmWindowTypeDialog},
    {"_NET_WM_STATE", &Atoms::netWmState},
    {"_NET_WM_STATE_ABOVE", &Atoms::netWmStateAbove},
    {"_NET_WM_STATE_MODAL", &Atoms::netWmStateModal},
    {"_NET_REQUEST_FRAME_EXTENTS", &Atoms::netRequestFrameExtents},
    {"_NET_FRAME_EXTENTS", &Atoms::netFrameExtents},
    {"_NET_SUPPORTED", &Atoms::netSupported},
    {"_NET_ACTIVE_WINDOW", &Atoms::netActiveWindow},
    {"_MOTIF_WM_HINTS", &Atoms::motifWmHints},
    {"MANAGER", &Atoms::manager},
    {"_NET_SUPPORTING_WM_CHECK", &Atoms::netSupportingWmCheck},
};

void InternAtoms(State& s) {
    constexpr int kCount = int(sizeof kAtomNames / sizeof kAtomNames[0]);
    // Every member has its name (a member listed twice would leave another unset).
    static_assert(sizeof(Atoms) == kCount * sizeof(Atom));
    char* names[kCount];
    for (int i = 0; i < kCount; ++i) names[i] = const_cast<char*>(kAtomNames[i].name);
    Atom out[kCount];
    // One round trip for all of them.
    XInternAtoms(s.dpy, names, kCount, False, out);
    for (int i = 0; i < kCount; ++i) s.atoms.*kAtomNames[i].member = out[i];
}

// Milliseconds until the next timer (or the placement by the real frame) is
// due, rounded up; -1 when nothing is.
int PollTimeoutMs() {
    const State& s = S();
    int64_t next = s.timers.NextDueNs();
    if (s.placeDueNs && (!next || s.placeDueNs < next)) next = s.placeDueNs;
    const int64_t check = SourceCheckDueNs();
    if (check && (!next || check < next)) next = check;
    return posix::TimeoutMs(next);
}

void Dispatch(XEvent& e) {
    State& s = S();
    // Extension events carry no window (their window field holds other data).
    if (e.type == GenericEvent) {
        HandleRawEvent(e);
        return;
    }
    // A click or a key may change what the sampler's next firing shows.
    if (e.type == ButtonPress || e.type == ButtonRelease || e.type == KeyPress) WakeSampler();
    if (s.main.win && e.xany.window == s.main.win)
        HandleMainEvent(e);
    else if (s.box.win && e.xany.window == s.box.win)
        HandleBoxEvent(e);
    else if (e.xany.window == s.root)
        HandleRootEvent(e);
}

// Another client destroyed the main window (its DestroyNotify, or an error
// on a request that reached it first): forget it and close, like the close
// button would.
void CloseLostMainWindow() {
    State& s = S();
    if (!s.mainLost) return;
    s.mainLost = false;
    if (!s.main.win) return;
    s.main.win = 0;  // nothing left to destroy
    s.mainViewable = false;
    s.main.Release();
    s.mainMapped = false;
    s.sink->CloseRequested();
}

}  // namespace

void RunUntil(const bool& done) {
    State& s = S();
    while (!s.quit && !done) {
        while (!s.quit && !done && XPending(s.dpy)) {
            XEvent e;
            XNextEvent(s.dpy, &e);
            Dispatch(e);
            CloseLostMainWindow();
        }
        if (s.quit || done) break;
        CheckSourceSilence();
        s.timers.FireDue([&] { return !s.quit && !done; }, FireTimer);
        PlaceByRealFrame();
        CloseLostMainWindow();
        if (s.quit || done) break;
        // Flushes what the handlers asked, and takes up what Xlib has already
        // read off the connection: a handler's round trip, and the flush
        // itself, read whatever the server has sent so far, which poll()
        // then no longer sees. Only with nothing left does the loop sleep.
        if (XPending(s.dpy)) continue;
        // Wakes for X input, a watched descriptor or the next timer; a dead
        // connection shows up as POLLHUP, and the XPending above then ends
        // the program via OnIoError.
        posix::Wait(ConnectionNumber(s.dpy), PollTimeoutMs());
    }
}

}  // namespace x11

SysError Init(Sink& sink) {
    State& s = S();
    s.sink = &sink;
    if (s.dpy) return {};
    XSetIOErrorHandler(OnIoError);
    XSetErrorHandler(OnXError);
    s.dpy = XOpenDisplay(nullptr);
    if (!s.dpy) {
        const char* name = std::getenv("DISPLAY");
        std::string text = kNoDisplayText;
        text += name && *name ? std::string(" \"") + name + "\"" : " (DISPLAY ist nicht gesetzt)";
        return {kErrNoDisplay, text};
    }
    s.screen = DefaultScreen(s.dpy);
    s.root = RootWindow(s.dpy, s.screen);
    InternAtoms(s);
    // The selection a window manager of this screen owns, and the root's own
    // events: a new window manager announces itself there, and the root
    // changes size there.
    s.wmSelection = XInternAtom(s.dpy, ("WM_S" + std::to_string(s.screen)).c_str(), False);
    XSelectInput(s.dpy, s.root, StructureNotifyMask | PropertyChangeMask);
    s.xwayland = IsXwayland();
    InitRawMotion();
    if (s.xwayland) s.pointerModule = LoadPointerModule();
    if (s.pointerModule) {
        // The sources convert the compositor's positions to the X screen's
        // pixels, by the screen's size at that moment.
        s.pointerModule->start([] { S().quit = 1; }, [] { return Desktop(); });
        FindPointerSourceFd();
    }
    // A screen we cannot draw on is a start-up failure like a missing display.
    std::string why;
    if (!ChooseVisual(why)) {
        XCloseDisplay(s.dpy);
        s.dpy = nullptr;
        return {kErrNoTrueColor, why};
    }
    return {};
}

void Shutdown() {
    State& s = S();
    UnwatchPointerSource();
    if (s.pointerModule) s.pointerModule->stop();
    if (!s.dpy) return;
    DestroyMainWindow();
    s.box.Release();
    if (s.gc) XFreeGC(s.dpy, s.gc);
    if (s.colormap) XFreeColormap(s.dpy, s.colormap);
    XCloseDisplay(s.dpy);
    Sink* sink = s.sink;
    s = State{};
    s.sink = sink;
}

namespace x11 {
bool QueryPointer(int32_t& x, int32_t& y) {
    const State& s = S();
    Window rootOut, child;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(s.dpy, s.root, &rootOut, &child, &rootX, &rootY, &winX, &winY, &mask))
        return false;
    x = rootX;
    y = rootY;
    return true;
}
}  // namespace x11

SysError CursorPos(int32_t& x, int32_t& y) {
    State& s = S();
    if (!s.dpy) return {kErrNoDisplay, kNoDisplayText};
    // Only a Wayland session has a pointer source (x11_pointer_loader.cpp). Raw
    // motion from Xwayland comes only while the pointer is over an X window:
    // the sampler sleeps only on a source that tells of every move
    // (x11_wayland_sleep.cpp), and keeps its timer with the others.
    if (const pointer::ModuleApi* source = PointerSource()) {
        const SysError r = source->read(x, y);
        if (s.sourceFd >= 0) s.rest.NoteRead(!r, x, y);
        return r;
    }
    const bool ok = QueryPointer(x, y);
    s.rest.NoteRead(ok, x, y);
    if (!ok)
        return {kErrPointerElsewhere, "Der Mauszeiger befindet sich auf einem anderen Bildschirm"};
    return {};
}

namespace x11 {
namespace {
// The root window's size, asked of the server. Xlib's cached screen record
// only follows a resolution change when the client handles RandR events, so
// the server is asked each time (a rare call: start-up, Reset, size buttons).
Rect RootSize() {
    const State& s = S();
    if (!s.dpy) return {};
    Window rootOut;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(s.dpy, s.root, &rootOut, &x, &y, &w, &h, &border, &depth))
        return {0, 0, DisplayWidth(s.dpy, s.screen), DisplayHeight(s.dpy, s.screen)};
    return {0, 0, int32_t(w), int32_t(h)};
}
}  // namespace
}  // namespace x11

// The width that turns pixels into centimetres is the primary monitor's; the
// root window spans every monitor and is only the fallback.
int32_t ScreenWidth() {
    const int32_t primary = PrimaryMonitorWidth();
    return primary > 0 ? primary : RootSize().w;
}

Rect Desktop() {
    return RootSize();
}

int32_t Dpi() {
    // Desktop environments publish the user's setting as the resource Xft.dpi
    // (xrdb); without it, 96 like an unscaled Windows desktop.
    const char* db = S().dpy ? XResourceManagerString(S().dpy) : nullptr;
    for (const char* line = db; line && *line;) {
        const char* end = std::strchr(line, '\n');
        if (std::strncmp(line, "Xft.dpi:", 8) == 0) {
            const double dpi = std::strtod(line + 8, nullptr);
            if (dpi >= 24 && dpi <= 960) return int32_t(std::lround(dpi));
        }
        line = end ? end + 1 : nullptr;
    }
    return 96;
}

uint32_t SystemColor(SysColor which) {
    // X has no system colours; the classic palette stands in for them.
    return ClassicColor(which);
}

SysError StartTimer(int id, uint32_t intervalMs) {
    S().timers.Start(id, intervalMs);
    return {};
}

void StopTimer(int id) {
    ForgetSampler(id);
    S().timers.Stop(id);
}

void SetApplicationTitle(const std::string& title) {
    Title() = title;
}

void RunLoop() {
    static const bool kNever = false;
    if (!S().dpy) return;
    RunUntil(kNever);
}

void Quit() {
    S().quit = 1;
}

}  // namespace ui::platform
