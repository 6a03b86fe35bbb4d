// X11 backend: the main window, its window-manager hints and presenting.
#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "ui/platform/x11_internal.h"

namespace ui::platform {

using namespace x11;

namespace x11 {

namespace {

Rect Clip(Rect r, int32_t width, int32_t height) {
    const int32_t x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int32_t x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// UTF-8 to ISO 8859-1 for the old STRING properties; others become '?'.
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        if (c < 0x80) {
            out += char(c);
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            out += char(((c & 0x03) << 6) | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            out += '?';
            ++i;
            while (i < utf8.size() && (utf8[i] & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

void SetAtomProperty(Window w, Atom property, const Atom* values, int count) {
    XChangeProperty(S().dpy, w, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

bool WindowManagerSupports(Atom feature) {
    const State& s = S();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(s.dpy, s.root, s.atoms.netSupported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, feature) != atoms + count;
    }
    if (data) XFree(data);
    return found;
}

bool ReadFrameExtents(Window w, FrameExtents& out) {
    const State& s = S();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool ok = false;
    if (XGetWindowProperty(s.dpy, w, s.atoms.netFrameExtents, 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 4) {
        const long* v = reinterpret_cast<const long*>(data);
        out = {int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3])};
        ok = true;
    }
    if (data) XFree(data);
    return ok;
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

}  // namespace

bool Surface::Store(const PixelView& src, Rect r) {
    if (!src.data || src.width <= 0 || src.height <= 0) return false;
    if (src.width != width || src.height != height) {
        if (image) {
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
        width = src.width;
        height = src.height;
        pixels.assign(size_t(width) * size_t(height), 0);
    }
    r = Clip(r, width, height);
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width) + size_t(r.x)],
                    src.data + size_t(y) * size_t(src.stride) + size_t(r.x),
                    size_t(r.w) * sizeof(uint32_t));
    return true;
}

void Surface::Put(Rect r) {
    const State& s = S();
    if (!win || pixels.empty()) return;
    r = Clip(r, width, height);
    if (r.w == 0) return;
    if (!image) {
        image =
            XCreateImage(s.dpy, s.visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                         unsigned(width), unsigned(height), 32, width * 4);
        if (!image) return;
        // The pixels are in the host's byte order; Xlib swaps if the server's differs.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    }
    XPutImage(s.dpy, win, s.gc, image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h));
}

void Surface::Release() {
    Display* dpy = S().dpy;
    if (image) {
        image->data = nullptr;  // the pixels belong to the vector
        XDestroyImage(image);
        image = nullptr;
    }
    if (win && dpy) XDestroyWindow(dpy, win);
    *this = Surface{};
}

// Picks the visual the pixels are written in: 24-bit TrueColor with red,
// green and blue in the bytes of 0x00RRGGBB.
bool VisualIsUsable(std::string& why) {
    State& s = S();
    if (s.visual) return true;
    auto fits = [](const Visual* v) {
        return v->c_class == TrueColor && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 &&
               v->blue_mask == 0xFF;
    };
    Visual* def = DefaultVisual(s.dpy, s.screen);
    if (DefaultDepth(s.dpy, s.screen) == 24 && fits(def)) {
        s.visual = def;
        s.colormap = 0;
    } else {
        XVisualInfo info{};
        if (!XMatchVisualInfo(s.dpy, s.screen, 24, TrueColor, &info) || !fits(info.visual)) {
            why =
                "Der X-Server bietet keine Farbtiefe von 24 Bit (TrueColor) an; "
                "die Bildschirmfarbtiefe ist " +
                std::to_string(DefaultDepth(s.dpy, s.screen)) + " Bit";
            return false;
        }
        s.visual = info.visual;
        s.colormap = XCreateColormap(s.dpy, s.root, s.visual, AllocNone);
    }
    // A 24-bit visual must be stored as 32 bits per pixel to take our pixels as they are.
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(s.dpy, &count);
    bool bpp32 = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24) bpp32 = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    if (!bpp32) {
        why = "Der X-Server speichert 24-Bit-Pixel nicht mit 32 Bit";
        s.visual = nullptr;
        return false;
    }
    return true;
}

void SetUtf8Property(Window w, Atom property, const std::string& text) {
    XChangeProperty(S().dpy, w, property, S().atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

void SetCaption(Window w, const std::string& caption) {
    const State& s = S();
    SetUtf8Property(w, s.atoms.netWmName, caption);
    SetUtf8Property(w, s.atoms.netWmIconName, caption);
    const std::string latin1 = Latin1(caption);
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

void SetCommonProperties(Window w, Atom windowType) {
    const State& s = S();
    char name[] = "HLV_Pelvoran";
    XClassHint cls{name, name};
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
// mapped, so the first placement can include it. Waits at most 100 ms;
// without a window manager there is no frame.
FrameExtents RequestFrameExtents(Window w) {
    State& s = S();
    FrameExtents ext;
    if (!WindowManagerSupports(s.atoms.netRequestFrameExtents)) return ext;
    XEvent msg{};
    msg.xclient.type = ClientMessage;
    msg.xclient.window = w;
    msg.xclient.message_type = s.atoms.netRequestFrameExtents;
    msg.xclient.format = 32;
    XSendEvent(s.dpy, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &msg);
    XFlush(s.dpy);
    const int64_t deadline = NowNs() + 100000000;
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
    ReadFrameExtents(w, ext);
    return ext;
}

// Tells the window manager whether the main window stays above others.
void TellAbove(bool above) {
    State& s = S();
    if (!s.main.win) return;
    s.isAbove = above;
    if (!s.mainMapped) {
        // Before mapping the window manager reads the property itself.
        if (above)
            SetAtomProperty(s.main.win, s.atoms.netWmState, &s.atoms.netWmStateAbove, 1);
        else
            XDeleteProperty(s.dpy, s.main.win, s.atoms.netWmState);
        return;
    }
    XEvent msg{};
    msg.xclient.type = ClientMessage;
    msg.xclient.window = s.main.win;
    msg.xclient.message_type = s.atoms.netWmState;
    msg.xclient.format = 32;
    msg.xclient.data.l[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
    msg.xclient.data.l[1] = long(s.atoms.netWmStateAbove);
    msg.xclient.data.l[2] = 0;
    msg.xclient.data.l[3] = 1;  // source: a normal application
    XSendEvent(s.dpy, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &msg);
    XFlush(s.dpy);
}

void Activate(Window w) {
    State& s = S();
    XEvent msg{};
    msg.xclient.type = ClientMessage;
    msg.xclient.window = w;
    msg.xclient.message_type = s.atoms.netActiveWindow;
    msg.xclient.format = 32;
    msg.xclient.data.l[0] = 1;  // source: a normal application
    msg.xclient.data.l[2] = long(s.main.win);
    XSendEvent(s.dpy, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &msg);
}

bool MainClientOrigin(int32_t& x, int32_t& y) {
    const State& s = S();
    x = y = 0;
    if (!s.main.win || !s.mainMapped) return false;
    Window child;
    int rx = 0, ry = 0;
    if (!XTranslateCoordinates(s.dpy, s.main.win, s.root, 0, 0, &rx, &ry, &child)) return false;
    x = rx;
    y = ry;
    return true;
}

void AnswerPing(XEvent& e) {
    State& s = S();
    if (e.type != ClientMessage || e.xclient.message_type != s.atoms.wmProtocols ||
        Atom(e.xclient.data.l[0]) != s.atoms.netWmPing)
        return;
    e.xclient.window = s.root;
    XSendEvent(s.dpy, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
}

void HandleMainEvent(XEvent& e) {
    State& s = S();
    switch (e.type) {
        case Expose:
            s.main.Put({e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height});
            break;
        case ClientMessage:
            if (e.xclient.message_type != s.atoms.wmProtocols) break;
            if (Atom(e.xclient.data.l[0]) == s.atoms.wmDeleteWindow) {
                s.sink->CloseRequested();
            } else {
                AnswerPing(e);
            }
            break;
        case MotionNotify:
            // Only the newest of a run of queued moves matters.
            while (XEventsQueued(s.dpy, QueuedAlready)) {
                XEvent next;
                XPeekEvent(s.dpy, &next);
                if (next.type != MotionNotify || next.xany.window != e.xany.window) break;
                XNextEvent(s.dpy, &e);
            }
            if (!s.boxOpen) s.sink->MouseMove(e.xmotion.x, e.xmotion.y);
            break;
        case ButtonPress:
            if (!s.boxOpen && e.xbutton.button == Button1)
                s.sink->MouseDown(e.xbutton.x, e.xbutton.y);
            break;
        case FocusIn:
            // Like a disabled owner window: the open error box keeps the focus.
            if (s.boxOpen && s.box.win && e.xfocus.detail != NotifyPointer &&
                e.xfocus.detail != NotifyInferior)
                Activate(s.box.win);
            break;
        case ButtonRelease:
            if (!s.boxOpen && e.xbutton.button == Button1)
                s.sink->MouseUp(e.xbutton.x, e.xbutton.y);
            break;
        case LeaveNotify:
            if (!s.boxOpen && e.xcrossing.detail != NotifyInferior) s.sink->MouseLeave();
            break;
        default:
            break;
    }
}

}  // namespace x11

SysError CreateMainWindow(const WindowSpec& spec) {
    State& s = S();
    if (!s.dpy) return {kErrNoWindow, "Keine Verbindung zum X-Server"};
    std::string why;
    if (!VisualIsUsable(why)) return {kErrNoTrueColor24, why};
    DestroyMainWindow();

    XSetWindowAttributes attrs{};
    unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask | CWBitGravity;
    attrs.background_pixel = SystemColor(SysColor::BtnFace);
    attrs.border_pixel = 0;
    attrs.bit_gravity = NorthWestGravity;
    attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       LeaveWindowMask | StructureNotifyMask | PropertyChangeMask | FocusChangeMask;
    if (s.colormap) {
        attrs.colormap = s.colormap;
        mask |= CWColormap;
    }
    s.clientWidth = std::max(spec.clientWidth, 1);
    s.clientHeight = std::max(spec.clientHeight, 1);
    s.main.win =
        XCreateWindow(s.dpy, s.root, 0, 0, unsigned(s.clientWidth), unsigned(s.clientHeight), 0, 24,
                      InputOutput, s.visual, mask, &attrs);
    if (!s.gc) s.gc = XCreateGC(s.dpy, s.main.win, 0, nullptr);

    SetCaption(s.main.win, spec.caption);
    // NOTE: the toolbar type is X's counterpart of a Windows tool window (a
    // floating toolbar with a thin caption): openbox, which ignores the Motif
    // hints for its buttons, then shows only the close button; normal and
    // utility windows keep minimise and maximise there.
    SetCommonProperties(s.main.win, s.atoms.netWmWindowTypeToolbar);
    SetIcons(s.main.win, spec.icons, spec.iconCount);
    s.mainMapped = false;
    s.shownOnce = false;
    s.wantTopmost = spec.topmost;
    TellAbove(spec.topmost);
    return {};
}

void ShowMainWindow() {
    State& s = S();
    if (!s.main.win) return;
    if (!s.shownOnce) {
        const FrameExtents f = RequestFrameExtents(s.main.win);
        const Rect desk = Desktop();
        const int32_t outerW = s.clientWidth + f.left + f.right;
        const int32_t outerH = s.clientHeight + f.top + f.bottom;
        const int32_t left = std::max(0, (desk.w - outerW) / 2);
        const int32_t top = std::max(0, (desk.h - outerH) / 2);
        // With north-west gravity the requested position is the frame's corner.
        SetFixedSize(s.main.win, s.clientWidth, s.clientHeight, true);
        XMoveWindow(s.dpy, s.main.win, left, top);
        s.shownOnce = true;
    }
    XMapWindow(s.dpy, s.main.win);
    s.mainMapped = true;
    XFlush(s.dpy);
}

void DestroyMainWindow() {
    State& s = S();
    s.main.Release();
    s.mainMapped = false;
    s.shownOnce = false;
    if (s.dpy) XFlush(s.dpy);
}

void SetTopmost(bool topmost) {
    State& s = S();
    s.wantTopmost = topmost;
    // While the error box is open the window stays down; the box restores it.
    if (!s.boxOpen) TellAbove(topmost);
}

void Present(const PixelView& frame, Rect dirty) {
    State& s = S();
    if (!s.main.Store(frame, dirty)) return;
    // The loop flushes once before it waits, so the rectangles of one
    // repaint travel together.
    if (s.mainMapped) s.main.Put(dirty);
}

}  // namespace ui::platform
