// X11 backend: what the window manager is told about our windows (names,
// size, decorations, icon, type, stacking) and the frame it puts around them.
#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/latin1.h"
#include "ui/platform/x11/x11_internal.h"

namespace ui::platform::x11 {

namespace {

void SetAtomProperty(Window w, Atom property, const Atom* values, int count) {
    XChangeProperty(S().dpy, w, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

// Up to maxItems items of a format-32 property of the given type; empty when
// the window lacks it or it has another type or format.
std::vector<long> ReadLongs(Window w, Atom property, Atom type, long maxItems) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(S().dpy, w, property, 0, maxItems, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

// A client message about `w` to the window manager, the way EWMH asks for it:
// sent to the root window for whoever redirects its children.
void SendToWindowManager(Window w, Atom type, long l0, long l1 = 0, long l2 = 0, long l3 = 0) {
    const State& s = S();
    XEvent msg{};
    msg.xclient.type = ClientMessage;
    msg.xclient.window = w;
    msg.xclient.message_type = type;
    msg.xclient.format = 32;
    msg.xclient.data.l[0] = l0;
    msg.xclient.data.l[1] = l1;
    msg.xclient.data.l[2] = l2;
    msg.xclient.data.l[3] = l3;
    XSendEvent(s.dpy, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &msg);
}

bool WindowManagerSupports(Atom feature) {
    const State& s = S();
    const std::vector<long> atoms = ReadLongs(s.root, s.atoms.netSupported, XA_ATOM, 4096);
    return std::find(atoms.begin(), atoms.end(), long(feature)) != atoms.end();
}

// The name the running window manager gives itself (_NET_WM_NAME of its
// check window); empty without one.
std::string WindowManagerName() {
    const State& s = S();
    const std::vector<long> check = ReadLongs(s.root, s.atoms.netSupportingWmCheck, XA_WINDOW, 1);
    if (check.empty()) return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(s.dpy, Window(check[0]), s.atoms.netWmName, 0, 64, False,
                           s.atoms.utf8String, &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return name;
}

// Whether the main window's _NET_WM_STATE, as the window manager keeps it,
// holds _NET_WM_STATE_ABOVE.
bool ShowsAbove() {
    const State& s = S();
    const std::vector<long> states = ReadLongs(s.main.win, s.atoms.netWmState, XA_ATOM, 64);
    return std::find(states.begin(), states.end(), long(s.atoms.netWmStateAbove)) != states.end();
}

void SetUtf8Property(Window w, Atom property, const std::string& text) {
    XChangeProperty(S().dpy, w, property, S().atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

// Motif hints: may be moved and closed; border, title and window menu, so the
// caption bar carries a close button only.
void SetCloseOnlyDecorations(Window w) {
    enum : unsigned long {
        kHintsFunctions = 1,
        kHintsDecorations = 2,
        kFuncMove = 4,
        kFuncClose = 32,
        kDecorBorder = 2,
        kDecorTitle = 8,
        kDecorMenu = 16,
    };
    const unsigned long hints[5] = {kHintsFunctions | kHintsDecorations, kFuncMove | kFuncClose,
                                    kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    XChangeProperty(S().dpy, w, S().atoms.motifWmHints, S().atoms.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

}  // namespace

bool ReadFrameExtents(Window w, FrameExtents& out) {
    const std::vector<long> v = ReadLongs(w, S().atoms.netFrameExtents, XA_CARDINAL, 4);
    if (v.size() != 4) return false;
    out = {int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3])};
    return true;
}

void SetIcons(Window w, const IconImage* icons, size_t count) {
    std::vector<unsigned long> data;  // format 32 properties travel as longs
    for (size_t i = 0; i < count; ++i) {
        const IconImage& icon = icons[i];
        if (!icon.argb || icon.width <= 0 || icon.height <= 0) continue;
        data.push_back(unsigned(icon.width));
        data.push_back(unsigned(icon.height));
        data.insert(data.end(), icon.argb, icon.argb + size_t(icon.width) * size_t(icon.height));
    }
    if (data.empty()) return;
    XChangeProperty(S().dpy, w, S().atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
}

void SetCaption(Window w, const std::string& caption) {
    const State& s = S();
    SetUtf8Property(w, s.atoms.netWmName, caption);
    SetUtf8Property(w, s.atoms.netWmIconName, caption);
    const std::string latin1 = Latin1FromUtf8(caption);
    XStoreName(s.dpy, w, latin1.c_str());
    XSetIconName(s.dpy, w, latin1.c_str());
}

// Equal minimum and maximum sizes: the window manager offers no resizing and
// no maximising.
void SetFixedSize(Window w, int32_t width, int32_t height, bool withPosition) {
    XSizeHints hints{};
    hints.flags = PSize | PMinSize | PMaxSize | PBaseSize | PWinGravity;
    hints.width = hints.min_width = hints.max_width = hints.base_width = width;
    hints.height = hints.min_height = hints.max_height = hints.base_height = height;
    hints.win_gravity = NorthWestGravity;
    // NOTE: openbox ignores a requested position unless a position flag is set.
    if (withPosition) hints.flags |= PPosition | USPosition;
    XSetWMNormalHints(S().dpy, w, &hints);
}

void SetCommonProperties(Window w, Atom windowType, const std::string& windowClass) {
    const State& s = S();
    std::string name = windowClass;  // Xlib takes the hint's strings as char*
    XClassHint cls{name.data(), name.data()};
    XSetClassHint(s.dpy, w, &cls);

    Atom protocols[] = {s.atoms.wmDeleteWindow, s.atoms.netWmPing};
    XSetWMProtocols(s.dpy, w, protocols, 2);

    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = True;
    wm.initial_state = NormalState;
    XSetWMHints(s.dpy, w, &wm);

    // _NET_WM_PID is only meaningful with WM_CLIENT_MACHINE beside it.
    const unsigned long pid = unsigned(getpid());
    XChangeProperty(s.dpy, w, s.atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        XChangeProperty(s.dpy, w, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), int(std::strlen(host)));
    }
    SetAtomProperty(w, s.atoms.netWmWindowType, &windowType, 1);
    SetCloseOnlyDecorations(w);
}

// Asks the window manager what frame it will put around `w` before it is
// mapped, so the first placement can include it. Without a window manager
// that answers such requests there is no frame to know of (true, all zero);
// false when it has not answered within 250 ms (a busy machine).
bool RequestFrameExtents(Window w, FrameExtents& ext) {
    State& s = S();
    ext = {};
    if (!WindowManagerSupports(s.atoms.netRequestFrameExtents)) return true;
    SendToWindowManager(w, s.atoms.netRequestFrameExtents, 0);
    XFlush(s.dpy);
    const int64_t deadline = NowNs() + 250000000;
    pollfd pfd{ConnectionNumber(s.dpy), POLLIN, 0};
    for (;;) {
        XEvent e;
        bool arrived = false;
        while (XCheckTypedWindowEvent(s.dpy, w, PropertyNotify, &e))
            arrived |= e.xproperty.atom == s.atoms.netFrameExtents;
        if (arrived) break;
        const int64_t left = deadline - NowNs();
        if (left <= 0) break;
        poll(&pfd, 1, int((left + 999999) / 1000000));
    }
    return ReadFrameExtents(w, ext);
}

// Tells the window manager whether the main window stays above others. Only
// a window it manages is told, by message: a state the window carried when it
// was mapped is one some managers (IceWM) never take back. The window's first
// MapNotify tells it what the core asked for until then.
void TellAbove(bool above) {
    State& s = S();
    if (!s.main.win || !s.mainViewable) return;
    // NOTE: spectrwm floats a window only while it is above and tiles it,
    // full screen, as soon as that state goes. There a released pin leaves
    // the window floating, which is above the tiled windows.
    if (!above && WindowManagerName() == "spectrwm") return;
    s.isAbove = above;
    // A window manager that already shows the state writes nothing new.
    s.aboveAsked = s.aboveAsked || ShowsAbove() != above;
    // _NET_WM_STATE_ADD or _REMOVE; source: a normal application.
    SendToWindowManager(s.main.win, s.atoms.netWmState, above ? 1 : 0,
                        long(s.atoms.netWmStateAbove), 0, 1);
    XFlush(s.dpy);
}

// While a request of ours is on its way the window manager may write the
// state before it takes the request up, and a quick second click may follow
// the first before either is answered. So only a state that differs from the
// one last told or reported, with no request of ours on its way, is someone
// else's change. While the error box is open the window does not float at our
// own request, and nothing is taken over.
void AboveReported() {
    State& s = S();
    if (!s.main.win || !s.mainViewable) return;
    const bool above = ShowsAbove();
    if (s.aboveAsked) {
        if (above == s.isAbove) s.aboveAsked = false;
        return;
    }
    if (above == s.isAbove || s.boxOpen) return;
    s.isAbove = above;
    s.wantTopmost = above;
    s.sink->TopmostChanged(above);
}

void Activate(Window w) {
    const State& s = S();
    // Source: a normal application; the window currently active is ours.
    SendToWindowManager(w, s.atoms.netActiveWindow, 1, 0, long(s.main.win));
}

void AnswerPing(XEvent& e) {
    State& s = S();
    if (e.type != ClientMessage || e.xclient.message_type != s.atoms.wmProtocols ||
        Atom(e.xclient.data.l[0]) != s.atoms.netWmPing)
        return;
    e.xclient.window = s.root;
    XSendEvent(s.dpy, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
}

}  // namespace ui::platform::x11
