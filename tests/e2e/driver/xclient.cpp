#include "tests/e2e/driver/xclient.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/driver/child.h"
#include "tests/e2e/driver/pointer_mover.h"

namespace {

// Windows come and go under the driver (the program may end at any time):
// protocol errors are expected and only mean "not there".
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XClient::~XClient() {
    if (dpy_) XCloseDisplay(dpy_);
}

bool XClient::Open(std::string& why) {
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
        const char* name = std::getenv("DISPLAY");
        why = std::string("cannot open display ") + (name ? name : "(DISPLAY not set)");
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) {
        why = "the X server has no XTEST extension";
        return false;
    }
    XSetErrorHandler(IgnoreXError);
    return true;
}

int XClient::RootWidth() const {
    return DisplayWidth(dpy_, DefaultScreen(dpy_));
}
int XClient::RootHeight() const {
    return DisplayHeight(dpy_, DefaultScreen(dpy_));
}

int XClient::PrimaryMonitorWidth() const {
    int event = 0, error = 0, count = 0;
    if (!XRRQueryExtension(dpy_, &event, &error)) return 0;
    XRRMonitorInfo* list = XRRGetMonitors(dpy_, DefaultRootWindow(dpy_), True, &count);
    if (!list) return 0;
    int width = 0;
    for (int i = 0; i < count && !width; ++i)
        if (list[i].primary) width = list[i].width;
    for (int i = 0; i < count && !width; ++i)
        if (list[i].x == 0 && list[i].y == 0) width = list[i].width;
    XRRFreeMonitors(list);
    return width;
}

// The RESOURCE_MANAGER property as it is now (Xlib's copy is from the
// moment the connection opened).
std::string XClient::Resources() const {
    std::string out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), XA_RESOURCE_MANAGER, 0, 1 << 20, False,
                           XA_STRING, &type, &format, &count, &after, &data) == Success &&
        data && format == 8)
        out.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return out;
}

int XClient::Dpi() const {
    const std::string db = Resources();
    for (size_t line = 0; line < db.size();) {
        size_t end = db.find('\n', line);
        if (end == std::string::npos) end = db.size();
        if (db.compare(line, 8, "Xft.dpi:") == 0)
            return int(std::lround(std::strtod(db.c_str() + line + 8, nullptr)));
        line = end + 1;
    }
    return 96;
}

void XClient::SetDpi(int dpi) {
    std::string db;
    const std::string old = Resources();
    for (size_t line = 0; line < old.size();) {
        size_t end = old.find('\n', line);
        if (end == std::string::npos) end = old.size();
        if (old.compare(line, 8, "Xft.dpi:") != 0) db += old.substr(line, end - line) + "\n";
        line = end + 1;
    }
    db += "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(dpy_, DefaultRootWindow(dpy_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(db.data()),
                    int(db.size()));
    XSync(dpy_, False);
}

Atom XClient::Intern(const char* name) {
    return XInternAtom(dpy_, name, False);
}

bool XClient::HasWindowManager() {
    return !Cardinals(DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK").empty();
}

bool XClient::ManagerOffersAbove() {
    const std::vector<Atom> supported = Atoms(DefaultRootWindow(dpy_), "_NET_SUPPORTED");
    return std::find(supported.begin(), supported.end(), Intern("_NET_WM_STATE_ABOVE")) !=
           supported.end();
}

ui::platform::x11::ChannelConverter XClient::Pixels() const {
    const Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
    return {uint32_t(v->red_mask), uint32_t(v->green_mask), uint32_t(v->blue_mask)};
}

bool XClient::DefineMonitor(const std::string& name, int x, int y, int width, int height,
                            bool primary) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy_, &event, &error) || !XRRQueryVersion(dpy_, &major, &minor) ||
        major * 100 + minor < 105)
        return false;
    const Window root = DefaultRootWindow(dpy_);
    RROutput output = None;
    if (primary) {
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy_, root);
        if (res && res->noutput > 0) output = res->outputs[0];
        if (res) XRRFreeScreenResources(res);
    }
    XRRMonitorInfo* m = XRRAllocateMonitor(dpy_, output ? 1 : 0);
    if (!m) return false;
    if (output) m->outputs[0] = output;
    m->name = Intern(name.c_str());
    m->primary = primary ? True : False;
    m->automatic = False;
    m->x = x;
    m->y = y;
    m->width = width;
    m->height = height;
    m->mwidth = width * 254 / 960;  // as at 96 dots per inch
    m->mheight = height * 254 / 960;
    XRRSetMonitor(dpy_, root, m);
    XRRFreeMonitors(m);
    XSync(dpy_, False);
    // The server may refuse (the error handler ignores that): read it back.
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(dpy_, root, False, &count);
    bool found = false, automatic = false;
    for (int i = 0; i < count; ++i) {
        found |= list[i].name == Intern(name.c_str()) && list[i].x == x && list[i].y == y &&
                 list[i].width == width && list[i].height == height &&
                 bool(list[i].primary) == primary;
        automatic |= bool(list[i].automatic);
    }
    if (list) XRRFreeMonitors(list);
    return found && !(output && automatic);
}

std::vector<long> XClient::Cardinals(Window w, const char* property) {
    std::vector<long> out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, w, Intern(property), 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const long* v = reinterpret_cast<const long*>(data);
        out.assign(v, v + count);
    }
    if (data) XFree(data);
    return out;
}

std::vector<Atom> XClient::Atoms(Window w, const char* property) {
    std::vector<Atom> out;
    for (long v : Cardinals(w, property)) out.push_back(Atom(v));
    return out;
}

bool XClient::HasState(Window w, const char* state) {
    const std::vector<Atom> states = Atoms(w, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Intern(state)) != states.end();
}

std::string XClient::Caption(Window w) {
    std::string out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, w, Intern("_NET_WM_NAME"), 0, 1024, False, Intern("UTF8_STRING"),
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 8) {
        out.assign(reinterpret_cast<const char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(dpy_, w, &name) && name) out = name;
        if (name) XFree(name);
    }
    if (data) XFree(data);
    return out;
}

std::string XClient::ClassHint(Window w) {
    XClassHint hint{};
    std::string out;
    if (XGetClassHint(dpy_, w, &hint)) {
        out = std::string(hint.res_name ? hint.res_name : "") + "," +
              (hint.res_class ? hint.res_class : "");
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return out;
}

bool XClient::SizeHints(Window w, int& minW, int& minH, int& maxW, int& maxH) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(dpy_, w, &hints, &supplied)) return false;
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return false;
    minW = hints.min_width;
    minH = hints.min_height;
    maxW = hints.max_width;
    maxH = hints.max_height;
    return true;
}

void XClient::Walk(Window w, pid_t pid, const std::string& caption, std::vector<Window>& out) {
    XWindowAttributes attrs{};
    // NOTE: Wine maps a Windows program's zero-sized application window (the
    // one with the taskbar button and the application title) as a 1x1 X
    // window; it is never the window or box looked for.
    if (XGetWindowAttributes(dpy_, w, &attrs) && attrs.map_state == IsViewable &&
        (attrs.width > 1 || attrs.height > 1)) {
        const std::vector<long> pids = Cardinals(w, "_NET_WM_PID");
        if (!pids.empty() && (pids[0] == pid || ParentOf(pid_t(pids[0])) == pid) &&
            Caption(w) == caption)
            out.push_back(w);
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, w, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) Walk(children[i], pid, caption, out);
    if (children) XFree(children);
}

std::vector<Window> XClient::FindWindows(pid_t pid, const std::string& caption) {
    std::vector<Window> out;
    Walk(DefaultRootWindow(dpy_), pid, caption, out);
    return out;
}

Window XClient::FindWindow(pid_t pid, const std::string& caption) {
    const std::vector<Window> all = FindWindows(pid, caption);
    return all.empty() ? 0 : all.front();
}

bool XClient::Geometry(Window w, int& x, int& y, int& width, int& height) {
    XWindowAttributes attrs{};
    Window child = 0;
    if (!XGetWindowAttributes(dpy_, w, &attrs)) return false;
    if (!XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child))
        return false;
    width = attrs.width;
    height = attrs.height;
    return true;
}

Frame XClient::FrameExtents(Window w) {
    const std::vector<long> v = Cardinals(w, "_NET_FRAME_EXTENTS");
    if (v.size() == 4) return {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    // i3 and twm set no extents: what the window that frames `w` adds.
    const Window top = TopLevelOf(w);
    int x = 0, y = 0, width = 0, height = 0, fx = 0, fy = 0, fw = 0, fh = 0;
    XWindowAttributes attrs{};
    if (!top || top == w || !Geometry(w, x, y, width, height) || !Geometry(top, fx, fy, fw, fh) ||
        !XGetWindowAttributes(dpy_, top, &attrs))
        return {};
    const int b = attrs.border_width;  // outside the frame's own area
    return {x - (fx - b), fx + fw + b - (x + width), y - (fy - b), fy + fh + b - (y + height)};
}

std::vector<Window> XClient::Stacking() {
    std::vector<Window> out;
    for (long v : Cardinals(DefaultRootWindow(dpy_), "_NET_CLIENT_LIST_STACKING"))
        out.push_back(Window(v));
    return out;
}

Window XClient::TopLevelOf(Window w) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(dpy_, w, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
}

int XClient::StackedAbove(Window a, Window b) {
    const Window ta = TopLevelOf(a), tb = TopLevelOf(b);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!ta || !tb || !XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count))
        return -1;
    int ia = -1, ib = -1;  // bottom first
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == ta) ia = int(i);
        if (children[i] == tb) ib = int(i);
    }
    if (children) XFree(children);
    if (ia < 0 || ib < 0) return -1;
    return ia > ib ? 1 : 0;
}

namespace {

// The pixel values as the server stores them, only the colour bits kept.
Image FromXImage(XImage* xi, uint32_t colourBits) {
    Image out;
    if (!xi) return out;
    out.width = xi->width;
    out.height = xi->height;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                uint32_t(XGetPixel(xi, x, y)) & colourBits;
    XDestroyImage(xi);
    return out;
}

}  // namespace

Image XClient::GrabWindow(Window w, int x, int y, int width, int height) {
    return FromXImage(
        XGetImage(dpy_, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap),
        Pixels().Masks());
}

Image XClient::GrabRoot(int x, int y, int width, int height) {
    return GrabWindow(DefaultRootWindow(dpy_), x, y, width, height);
}

void XClient::MovePointer(int x, int y, int screen) {
    if (PointerMover* mover = PointerMover::FromEnvironment()) return mover->MoveTo(x, y);
    // NOTE: Xvfb's XTest ignores the screen number; a warp crosses screens.
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    const bool onScreen =
        XQueryPointer(dpy_, RootWindow(dpy_, screen), &root, &child, &rx, &ry, &wx, &wy, &mask);
    if (!onScreen) {
        XWarpPointer(dpy_, None, RootWindow(dpy_, screen), 0, 0, 0, 0, x, y);
        // A warp moves no device, so a program that waits for device motion
        // would not see a hand bring the pointer there: a device motion on
        // the screen the pointer is now on (-1) follows.
        XSync(dpy_, False);
        XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    } else {
        XTestFakeMotionEvent(dpy_, screen, x, y, CurrentTime);
    }
    XSync(dpy_, False);
}

void XClient::MoveWindow(Window w, int x, int y) {
    XMoveWindow(dpy_, w, x, y);
    XSync(dpy_, False);
}

void XClient::Button(bool press) {
    XTestFakeButtonEvent(dpy_, 1, press ? True : False, CurrentTime);
    XSync(dpy_, False);
}

void XClient::Key(const char* keysymName) {
    const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XSync(dpy_, False);
}

void XClient::Sync() {
    XSync(dpy_, False);
}

Window XClient::CreateCover(int x, int y, int width, int height) {
    const Window root = DefaultRootWindow(dpy_);
    const Window w =
        XCreateSimpleWindow(dpy_, root, x, y, unsigned(width), unsigned(height), 0, 0, 0x336699);
    XStoreName(dpy_, w, "pelvoran-e2e cover");
    XSizeHints hints{};
    hints.flags = USPosition | PPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints(dpy_, w, &hints);
    XMapRaised(dpy_, w);
    XSync(dpy_, False);
    // Ask the window manager to raise and activate it, as a pager would.
    SendMessage(root, w, "_NET_ACTIVE_WINDOW", 2, 0);
    return w;
}

void XClient::DestroyCover(Window w) {
    XDestroyWindow(dpy_, w);
    XSync(dpy_, False);
}

void XClient::CloseViaWindowManager(Window w) {
    SendMessage(DefaultRootWindow(dpy_), w, "_NET_CLOSE_WINDOW", 0, 2);
}

void XClient::SendDeleteWindow(Window w) {
    SendMessage(w, w, "WM_PROTOCOLS", long(Intern("WM_DELETE_WINDOW")), CurrentTime);
}

void XClient::RequestAbove(Window w, bool above) {
    // _NET_WM_STATE_ADD or _REMOVE; source: a pager.
    SendMessage(DefaultRootWindow(dpy_), w, "_NET_WM_STATE", above ? 1 : 0,
                long(Intern("_NET_WM_STATE_ABOVE")), 0, 2);
    XSync(dpy_, False);
}

void XClient::SendMessage(Window to, Window about, const char* type, long l0, long l1, long l2,
                          long l3) {
    XEvent msg{};
    msg.xclient.type = ClientMessage;
    msg.xclient.window = about;
    msg.xclient.message_type = Intern(type);
    msg.xclient.format = 32;
    msg.xclient.data.l[0] = l0;
    msg.xclient.data.l[1] = l1;
    msg.xclient.data.l[2] = l2;
    msg.xclient.data.l[3] = l3;
    // Sent to the root, it goes to the window manager; to a window, to its owner.
    const long mask = to == DefaultRootWindow(dpy_)
                          ? SubstructureNotifyMask | SubstructureRedirectMask
                          : NoEventMask;
    XSendEvent(dpy_, to, False, mask, &msg);
    XSync(dpy_, False);
}
