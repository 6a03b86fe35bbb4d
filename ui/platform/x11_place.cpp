// X11 backend: where the main window sits. The first show centres it by the
// frame the window manager announces; once framed, the real frame corrects
// that once; a screen that shrinks under it brings it back inside.
#include <algorithm>

#include "ui/platform/x11_internal.h"

namespace ui::platform::x11 {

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
    const Rect desk = Desktop();
    const int32_t wantX = std::max(0, (desk.w - (s.clientWidth + f.left + f.right)) / 2) + f.left;
    const int32_t wantY = std::max(0, (desk.h - (s.clientHeight + f.top + f.bottom)) / 2) + f.top;
    if (x != wantX || y != wantY) CentreMainWindow(f);
}

// The screen changed size (a new resolution): a window that would no longer
// be wholly on it moves to the nearest place that shows it whole (its
// top-left corner when it is bigger than the screen).
void KeepOnScreen(int32_t rootW, int32_t rootH) {
    const State& s = S();
    int32_t x = 0, y = 0;
    if (!MainClientOrigin(x, y)) return;
    const FrameExtents f = RealFrame(x, y);
    const int32_t left = x - f.left, top = y - f.top;
    const int32_t outerW = s.clientWidth + f.left + f.right;
    const int32_t outerH = s.clientHeight + f.top + f.bottom;
    const int32_t newLeft = std::max(0, std::min(left, rootW - outerW));
    const int32_t newTop = std::max(0, std::min(top, rootH - outerH));
    // With north-west gravity the requested position is the frame's corner.
    if (newLeft != left || newTop != top) XMoveWindow(s.dpy, s.main.win, newLeft, newTop);
}

}  // namespace ui::platform::x11
