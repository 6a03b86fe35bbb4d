// X11 backend: where the main window sits. The first show centres it by the
// frame the window manager announces; once framed, the real frame corrects
// that once; a screen that shrinks under it brings it back inside.
#include <algorithm>

#include "ui/platform/x11_internal.h"

namespace ui::platform::x11 {

namespace {

// The main window with frame `f` around it, placed with its frame's corner
// at (x, y).
Rect Outer(const FrameExtents& f, int32_t x, int32_t y) {
    const State& s = S();
    return {x, y, s.clientWidth + f.left + f.right, s.clientHeight + f.top + f.bottom};
}

// The main window with frame `f`, centred on the desktop.
Rect Centred(const FrameExtents& f) {
    const Rect desk = Desktop();
    const Rect outer = Outer(f, 0, 0);
    return Outer(f, std::max(0, (desk.w - outer.w) / 2), std::max(0, (desk.h - outer.h) / 2));
}

}  // namespace

// Centres the main window's outer frame on the desktop. With north-west
// gravity the requested position is the frame's corner.
void CentreMainWindow(const FrameExtents& f) {
    const Rect want = Centred(f);
    XMoveWindow(S().dpy, S().main.win, want.x, want.y);
}

namespace {

// The frame around the mapped main window as it really is: the window
// manager's _NET_FRAME_EXTENTS where it sets them (they leave out invisible
// borders some managers have), else the difference between the client area
// and the root's child that holds it (twm and i3 set no extents; a window
// nobody framed has none).
FrameExtents RealFrame(int32_t clientX, int32_t clientY) {
    const State& s = S();
    FrameExtents f;
    if (ReadFrameExtents(s.main.win, f)) return f;
    Window w = s.main.win;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(s.dpy, w, &root, &parent, &children, &count)) return {};
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        w = parent;
    }
    if (w == s.main.win) return {};
    Window rootOut;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(s.dpy, w, &rootOut, &x, &y, &width, &height, &border, &depth)) return {};
    const int32_t outerW = int32_t(width + 2 * border), outerH = int32_t(height + 2 * border);
    f.left = clientX - x;
    f.top = clientY - y;
    f.right = x + outerW - (clientX + s.clientWidth);
    f.bottom = y + outerH - (clientY + s.clientHeight);
    return f;
}

}  // namespace

void FrameChanged() {
    State& s = S();
    if (!s.placeByRealFrame) return;
    const int64_t now = NowNs();
    if (!s.placeDueNs) s.placeCapNs = now + 1500000000;  // the first: the window was mapped
    s.placeDueNs = std::min(now + 150000000, s.placeCapNs);
}

void PlaceByRealFrame() {
    State& s = S();
    if (!s.placeByRealFrame || !s.placeDueNs || NowNs() < s.placeDueNs) return;
    s.placeByRealFrame = false;  // once: after this the window stays where the user puts it
    s.placeDueNs = 0;
    int32_t x = 0, y = 0;
    if (!MainClientOrigin(x, y)) return;
    const FrameExtents f = RealFrame(x, y);
    const Rect want = Centred(f);
    if (x - f.left != want.x || y - f.top != want.y) CentreMainWindow(f);
}

// The screen changed size (a new resolution): a window that would no longer
// be wholly on it moves to the nearest place that shows it whole (its
// top-left corner when it is bigger than the screen).
void KeepOnScreen(int32_t rootW, int32_t rootH) {
    const State& s = S();
    int32_t x = 0, y = 0;
    if (!MainClientOrigin(x, y)) return;
    const FrameExtents f = RealFrame(x, y);
    const Rect outer = Outer(f, x - f.left, y - f.top);
    const int32_t newLeft = std::max(0, std::min(outer.x, rootW - outer.w));
    const int32_t newTop = std::max(0, std::min(outer.y, rootH - outer.h));
    // With north-west gravity the requested position is the frame's corner.
    if (newLeft != outer.x || newTop != outer.y) XMoveWindow(s.dpy, s.main.win, newLeft, newTop);
}

}  // namespace ui::platform::x11
