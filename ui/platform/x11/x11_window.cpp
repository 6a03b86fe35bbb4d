// X11 backend: the main window, its events and presenting.
#include <algorithm>
#include <bit>
#include <cstring>

#include "ui/platform/x11/x11_internal.h"

namespace ui::platform {

using namespace x11;

namespace x11 {

bool Surface::Store(const PixelView& src) {
    if (!src.data || src.width <= 0 || src.height <= 0) return false;
    if (src.data != frame.data || src.width != frame.width || src.height != frame.height ||
        src.stride != frame.stride) {
        if (image) {
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
        converted.clear();
    }
    frame = src;
    return true;
}

namespace {

// Writes `r` of `frame` into `out` as the visual's pixel values, each
// bytesPerPixel wide in the host's byte order, rows frame.width pixels apart.
void Convert(const PixelView& frame, Rect r, const ChannelConverter& convert, int bytesPerPixel,
             std::vector<uint8_t>& out) {
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t v = convert(frame.data[size_t(y) * size_t(frame.stride) + size_t(x)]);
            uint8_t* to =
                &out[(size_t(y) * size_t(frame.width) + size_t(x)) * size_t(bytesPerPixel)];
            if (bytesPerPixel == 4) {
                std::memcpy(to, &v, 4);
            } else if (bytesPerPixel == 2) {
                const uint16_t v16 = uint16_t(v);
                std::memcpy(to, &v16, 2);
            } else {
                *to = uint8_t(v);
            }
        }
    }
}

}  // namespace

void Surface::Put(Rect r) {
    const State& s = S();
    if (!win || !frame.data) return;
    r = Intersect(r, {0, 0, frame.width, frame.height});
    if (r.w == 0) return;
    // Pixels already in the visual's layout go out as they are; any other
    // TrueColor layout is converted, rectangle by rectangle.
    const bool direct = s.convert.Identity() && s.bitsPerPixel == 32;
    const int bytesPerPixel = s.bitsPerPixel / 8;
    if (!direct) {
        if (converted.empty())
            converted.assign(size_t(frame.width) * size_t(frame.height) * size_t(bytesPerPixel), 0);
        Convert(frame, r, s.convert, bytesPerPixel, converted);
    }
    if (!image) {
        // Xlib only reads the pixels; the const goes because XImage has no const form.
        char* data = direct ? reinterpret_cast<char*>(const_cast<uint32_t*>(frame.data))
                            : reinterpret_cast<char*>(converted.data());
        const int32_t rowBytes = direct ? frame.stride * 4 : frame.width * bytesPerPixel;
        image =
            XCreateImage(s.dpy, s.visual, unsigned(s.depth), ZPixmap, 0, data,
                         unsigned(frame.width), unsigned(frame.height), s.bitsPerPixel, rowBytes);
        if (!image) return;
        // The pixels are in the host's byte order; Xlib swaps if the server's differs.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    }
    XPutImage(s.dpy, win, s.gc, image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h));
}

void Surface::Release() {
    Display* dpy = S().dpy;
    if (image) {
        image->data = nullptr;  // the pixels belong to the core or to `converted`
        XDestroyImage(image);
        image = nullptr;
    }
    if (win && dpy) XDestroyWindow(dpy, win);
    *this = Surface{};
}

// Picks the visual the windows are drawn in: the default visual when it is
// TrueColor (of any depth), else the deepest TrueColor visual the screen
// offers. Without one (only colour-mapped visuals) the program cannot draw.
bool ChooseVisual(std::string& why) {
    State& s = S();
    if (s.visual) return true;
    Visual* visual = nullptr;
    int depth = 0;
    Visual* def = DefaultVisual(s.dpy, s.screen);
    if (def->c_class == TrueColor) {
        visual = def;
        depth = DefaultDepth(s.dpy, s.screen);
    } else {
        XVisualInfo want{};
        want.screen = s.screen;
        want.c_class = TrueColor;
        int count = 0;
        XVisualInfo* list =
            XGetVisualInfo(s.dpy, VisualScreenMask | VisualClassMask, &want, &count);
        for (int i = 0; i < count; ++i) {
            if (list[i].depth > depth && list[i].depth <= 32) {
                visual = list[i].visual;
                depth = list[i].depth;
            }
        }
        if (list) XFree(list);
    }
    if (!visual) {
        why = "Der X-Server bietet keine TrueColor-Darstellung an (Farbtiefe " +
              std::to_string(DefaultDepth(s.dpy, s.screen)) + " Bit)";
        return false;
    }
    int bitsPerPixel = 0;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(s.dpy, &count);
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bitsPerPixel = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32) {
        why = "Der X-Server speichert Pixel der Farbtiefe " + std::to_string(depth) + " mit " +
              std::to_string(bitsPerPixel) + " Bit; unterstützt sind 8, 16 und 32";
        return false;
    }
    s.visual = visual;
    s.depth = depth;
    s.bitsPerPixel = bitsPerPixel;
    s.convert = ChannelConverter(uint32_t(visual->red_mask), uint32_t(visual->green_mask),
                                 uint32_t(visual->blue_mask));
    s.colormap = visual == def ? 0 : XCreateColormap(s.dpy, s.root, visual, AllocNone);
    return true;
}

Window CreateTopLevel(int32_t width, int32_t height, long eventMask, bool keepCorner) {
    State& s = S();
    XSetWindowAttributes attrs{};
    unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask;
    attrs.background_pixel = s.convert(SystemColor(SysColor::BtnFace));
    attrs.border_pixel = 0;
    attrs.event_mask = eventMask;
    if (keepCorner) {
        attrs.bit_gravity = NorthWestGravity;
        mask |= CWBitGravity;
    }
    if (s.colormap) {
        attrs.colormap = s.colormap;
        mask |= CWColormap;
    }
    const Window w = XCreateWindow(s.dpy, s.root, 0, 0, unsigned(width), unsigned(height), 0,
                                   s.depth, InputOutput, s.visual, mask, &attrs);
    if (!s.gc) s.gc = XCreateGC(s.dpy, w, 0, nullptr);
    return w;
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

namespace {

// A window manager that starts (or replaces another) adopts the window as it
// finds it; whether it floats is told again, as the core last asked.
void AnnounceStateAgain() {
    const State& s = S();
    if (s.mainViewable) TellAbove(s.wantTopmost && !s.boxOpen);
}

}  // namespace

void HandleRootEvent(XEvent& e) {
    const State& s = S();
    switch (e.type) {
        case ConfigureNotify:
            KeepOnScreen(e.xconfigure.width, e.xconfigure.height);
            break;
        case ClientMessage:
            // The announcement of a new owner of the window manager selection.
            if (e.xclient.message_type == s.atoms.manager &&
                Atom(e.xclient.data.l[1]) == s.wmSelection)
                AnnounceStateAgain();
            break;
        case PropertyNotify:
            if (e.xproperty.atom == s.atoms.netSupportingWmCheck &&
                e.xproperty.state == PropertyNewValue)
                AnnounceStateAgain();
            break;
        default:
            break;
    }
}

void HandleMainEvent(XEvent& e) {
    State& s = S();
    switch (e.type) {
        case Expose:
            s.main.Put({e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height});
            break;
        case MapNotify:
            if (!s.mainViewable) {
                s.mainViewable = true;
                FrameChanged();
                if (s.wantTopmost && !s.boxOpen) TellAbove(true);
            }
            break;
        case ReparentNotify:
            // Framed anew by a window manager that started after ours ended.
            if (e.xreparent.parent != s.root) AnnounceStateAgain();
            if (s.mainViewable) FrameChanged();
            break;
        case ConfigureNotify:
            if (s.mainViewable) FrameChanged();
            break;
        case PropertyNotify:
            if (!s.mainViewable) break;
            if (e.xproperty.atom == s.atoms.netFrameExtents) FrameChanged();
            // NOTE: fluxbox deletes the state when no state is left.
            if (e.xproperty.atom == s.atoms.netWmState) AboveReported();
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window == s.main.win) s.mainLost = true;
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

SysError CreateMainWindow(const WindowParams& params) {
    State& s = S();
    if (!s.dpy) return {kErrNoWindow, kNoDisplayText};
    std::string why;
    if (!ChooseVisual(why)) return {kErrNoTrueColor, why};
    DestroyMainWindow();

    s.clientWidth = std::max(params.clientWidth, 1);
    s.clientHeight = std::max(params.clientHeight, 1);
    s.main.win = CreateTopLevel(s.clientWidth, s.clientHeight,
                                ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                    PointerMotionMask | LeaveWindowMask | StructureNotifyMask |
                                    PropertyChangeMask | FocusChangeMask,
                                true);

    SetCaption(s.main.win, params.caption);
    // A utility window (a small persistent palette) is X's closest meaning
    // of a tool window; the Motif hints ask for a caption with a close button
    // and nothing to resize, minimise or maximise.
    SetCommonProperties(s.main.win, s.atoms.netWmWindowTypeUtility, params.windowClass);
    SetIcons(s.main.win, params.icons, params.iconCount);
    s.mainMapped = false;
    s.mainViewable = false;
    s.shownOnce = false;
    s.isAbove = false;
    s.aboveAsked = false;
    s.wantTopmost = params.topmost;  // told once the window manager has mapped it
    return {};
}

void ShowMainWindow() {
    State& s = S();
    if (!s.main.win) return;
    if (!s.shownOnce) {
        FrameExtents f;
        RequestFrameExtents(s.main.win, f);
        s.placeByRealFrame = true;
        s.placeMoves = 0;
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
    s.mainViewable = false;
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
    if (!s.main.Store(frame)) return;
    // The loop flushes once before it waits, so the rectangles of one
    // repaint travel together.
    if (s.mainMapped) s.main.Put(dirty);
}

}  // namespace ui::platform
