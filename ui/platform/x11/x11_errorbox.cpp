// X11 backend: the modal error box, a small window of our own showing the
// picture the core rendered (icon, text, OK button).
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>

#include "ui/platform/x11/x11_internal.h"

namespace ui::platform {

using namespace x11;

namespace x11 {

namespace {

// The box's frame corner: centred over the main window's client area when it
// is on screen, else on the desktop.
void PlaceBox(Window box, int32_t width, int32_t height) {
    FrameExtents f;
    RequestFrameExtents(box, f);
    const State& s = S();
    int32_t left = 0, top = 0;
    int32_t mx = 0, my = 0;
    if (MainClientOrigin(mx, my)) {
        left = mx + (s.clientWidth - width) / 2 - f.left;
        top = my + (s.clientHeight - height) / 2 - f.top;
    } else {
        const Rect desk = Desktop();
        left = (desk.w - (width + f.left + f.right)) / 2;
        top = (desk.h - (height + f.top + f.bottom)) / 2;
    }
    SetFixedSize(box, width, height, true);
    XMoveWindow(s.dpy, box, std::max(0, left), std::max(0, top));
}

}  // namespace

void HandleBoxEvent(XEvent& e) {
    State& s = S();
    switch (e.type) {
        case Expose:
            s.box.Put({e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height});
            break;
        case ButtonPress:
            if (e.xbutton.button == Button1)
                s.okPressed = Contains(s.okButton, e.xbutton.x, e.xbutton.y);
            break;
        case ButtonRelease:
            if (e.xbutton.button == Button1) {
                if (s.okPressed && Contains(s.okButton, e.xbutton.x, e.xbutton.y)) s.boxDone = true;
                s.okPressed = false;
            }
            break;
        case KeyPress: {
            const KeySym key = XLookupKeysym(&e.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter || key == XK_space || key == XK_Escape)
                s.boxDone = true;
            break;
        }
        case DestroyNotify:
            // Another client destroyed the box: as good as dismissed.
            if (e.xdestroywindow.window == s.box.win) {
                s.box.win = 0;  // nothing left to destroy
                s.boxDone = true;
            }
            break;
        case ClientMessage:
            if (e.xclient.message_type == s.atoms.wmProtocols &&
                Atom(e.xclient.data.l[0]) == s.atoms.wmDeleteWindow)
                s.boxDone = true;
            else
                AnswerPing(e);
            break;
        default:
            break;
    }
}

}  // namespace x11

void RunErrorBox(const ErrorBoxParams& params) {
    State& s = S();
    std::string why;
    const PixelView& pic = params.picture;
    if (!s.dpy || s.boxOpen || !ChooseVisual(why) || !pic.data || pic.width <= 0 ||
        pic.height <= 0) {
        // Nowhere to show it: the report goes to standard error instead.
        std::fprintf(stderr, "%s: %s\n", params.caption.c_str(), params.text.c_str());
        return;
    }
    s.box.Store(pic);

    const Window box = CreateTopLevel(pic.width, pic.height,
                                      ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                          KeyPressMask | StructureNotifyMask | PropertyChangeMask,
                                      false);
    s.box.win = box;
    SetCaption(box, params.caption);
    SetCommonProperties(box, s.atoms.netWmWindowTypeDialog, params.windowClass);
    // NOTE: weston 10's desktop shell crashes (and takes Xwayland and the
    // program with it) on a window transient for a utility window; under
    // Xwayland the box goes without the hint.
    if (s.main.win && !s.xwayland) XSetTransientForHint(s.dpy, box, s.main.win);
    XChangeProperty(s.dpy, box, s.atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&s.atoms.netWmStateModal), 1);
    PlaceBox(box, pic.width, pic.height);

    // While the box is open the main window takes no clicks and does not float.
    s.boxOpen = true;
    s.boxDone = false;
    s.okPressed = false;
    s.okButton = params.okButton;
    if (s.isAbove) TellAbove(false);
    XMapRaised(s.dpy, box);
    // The box takes the keyboard (Return, Space, Escape close it) like a
    // system message box; a window manager does not always focus it by itself.
    Activate(box);
    XFlush(s.dpy);

    RunUntil(s.boxDone);

    s.box.Release();
    s.boxOpen = false;
    if (s.wantTopmost && !s.isAbove) TellAbove(true);
    XFlush(s.dpy);
}

}  // namespace ui::platform
