// X11 backend: the main window, its events and presenting.
#include <algorithm>
#include <bit>
#include <cstring>

#include "ui/platform/x11_internal.h"

namespace ui::platform {

using namespace x11;

namespace x11 {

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
    r = Intersect(r, {0, 0, width, height});
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width) + size_t(r.x)],
                    src.data + size_t(y) * size_t(src.stride) + size_t(r.x),
                    size_t(r.w) * sizeof(uint32_t));
    return true;
}

void Surface::Put(Rect r) {
    const State& s = S();
    if (!win || pixels.empty()) return;
    r = Intersect(r, {0, 0, width, height});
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

// Centres the main window's outer frame on the desktop. With north-west
// gravity the requested position is the frame's corner.
void CentreMainWindow(const FrameExtents& f) {
    const State& s = S();
    const Rect desk = Desktop();
    const int32_t outerW = s.clientWidth + f.left + f.right;
    const int32_t outerH = s.clientHeight + f.top + f.bottom;
    XMoveWindow(s.dpy, s.main.win, std::max(0, (desk.w - outerW) / 2),
                std::max(0, (desk.h - outerH) / 2));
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
        case PropertyNotify:
            // The late answer to the frame request of the first show.
            if (s.awaitingFrame && e.xproperty.atom == s.atoms.netFrameExtents) {
                s.awaitingFrame = false;
                FrameExtents f;
                if (NowNs() < s.placeDeadlineNs && ReadFrameExtents(s.main.win, f))
                    CentreMainWindow(f);
            }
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
        FrameExtents f;
        s.awaitingFrame = !RequestFrameExtents(s.main.win, f);
        s.placeDeadlineNs = NowNs() + 2000000000;
        SetFixedSize(s.main.win, s.clientWidth, s.clientHeight, true);
        CentreMainWindow(f);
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
