// X11 backend: where the main window sits. The first show centres it by the
// frame the window manager announces; once framed, the real frame corrects
// that; a screen that shrinks under it brings it back inside.
#include <algorithm>

#include "ui/platform/x11/x11_internal.h"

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

// Moves the main window, with frame `f` around it, so that the frame's corner
// is at (x, y). With north-west gravity the requested position is the
// frame's corner; a manager that reads it as the client area's is asked for
// that place instead.
void MoveFrameTo(const FrameExtents& f, int32_t x, int32_t y) {
    State& s = S();
    if (s.movesClientArea) {
        x += f.left;
        y += f.top;
    }
    s.askedX = x;
    s.askedY = y;
    XMoveWindow(s.dpy, s.main.win, x, y);
}

}  // namespace

// Centres the main window's outer frame on the desktop.
void CentreMainWindow(const FrameExtents& f) {
    const Rect want = Centred(f);
    MoveFrameTo(f, want.x, want.y);
}

namespace {

// The frame around the mapped main window as it really is: the window
// manager's _NET_FRAME_EXTENTS where it sets them (they leave out invisible
// borders some managers have), else the difference between the client area
// and the root's child that holds it (twm and i3 set no extents). A window
// nobody framed has only the border a manager may give it (bspwm does).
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

// How long the frame must stay the same before it counts as settled, and
// how long after the map (or a correction) the placement waits at the most.
constexpr int64_t kFrameSettleNs = 150'000'000;
constexpr int64_t kFrameWaitCapNs = 1'500'000'000;

// Waits for the frame to settle again, from now, within a new cap.
void WaitForFrame() {
    State& s = S();
    const int64_t now = NowNs();
    s.placeCapNs = now + kFrameWaitCapNs;
    s.placeDueNs = now + kFrameSettleNs;
}

}  // namespace

void FrameChanged() {
    State& s = S();
    if (!s.placeByRealFrame) return;
    if (!s.placeDueNs) {  // the first: the window was mapped
        WaitForFrame();
        return;
    }
    s.placeDueNs = std::min(NowNs() + kFrameSettleNs, s.placeCapNs);
}

// NOTE: i3, herbstluftwm and fvwm3 put the client area, not the frame's
// corner, where a move of the mapped window asks, whatever the gravity. The
// first show tells nothing of it: i3 and herbstluftwm place a new window by
// rules of their own, fvwm3 by its frame's corner. So where the window
// landed after each move shows how the manager read it, and the second
// correction, the last, asks for the place it will read right.
void PlaceByRealFrame() {
    State& s = S();
    if (!s.placeByRealFrame || !s.placeDueNs || NowNs() < s.placeDueNs) return;
    s.placeDueNs = 0;
    int32_t x = 0, y = 0;
    if (!MainClientOrigin(x, y)) {
        s.placeByRealFrame = false;
        return;
    }
    const FrameExtents f = RealFrame(x, y);
    const int32_t cornerX = x - f.left, cornerY = y - f.top;
    // Where the client area and the frame's corner differ, the place asked
    // for shows which of them the manager put there.
    if (f.left != 0 || f.top != 0) {
        if (cornerX == s.askedX && cornerY == s.askedY) s.movesClientArea = false;
        if (x == s.askedX && y == s.askedY) s.movesClientArea = true;
    }
    const Rect want = Centred(f);
    // After this the window stays where the user puts it.
    if ((cornerX == want.x && cornerY == want.y) || s.placeMoves == 2) {
        s.placeByRealFrame = false;
        return;
    }
    ++s.placeMoves;
    MoveFrameTo(f, want.x, want.y);
    // Measured again once the manager has answered.
    WaitForFrame();
}

// The screen changed size (a new resolution): a window that would no longer
// be wholly on it moves to the nearest place that shows it whole (its
// top-left corner when it is bigger than the screen).
void KeepOnScreen(int32_t rootW, int32_t rootH) {
    int32_t x = 0, y = 0;
    if (!MainClientOrigin(x, y)) return;
    const FrameExtents f = RealFrame(x, y);
    const Rect outer = Outer(f, x - f.left, y - f.top);
    const int32_t newLeft = std::max(0, std::min(outer.x, rootW - outer.w));
    const int32_t newTop = std::max(0, std::min(outer.y, rootH - outer.h));
    if (newLeft != outer.x || newTop != outer.y) MoveFrameTo(f, newLeft, newTop);
}

}  // namespace ui::platform::x11
