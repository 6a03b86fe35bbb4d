// The driver's own connection to the X server: finding the program's window,
// reading its properties, grabbing pixels and playing input through XTest.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/image.h"
#include "ui/platform/x11/x11_pixels.h"

struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class XClient {
  public:
    XClient() = default;
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    ~XClient();

    bool Open(std::string& why);
    Display* Dpy() const { return dpy_; }

    int RootWidth() const;
    // The RandR monitor the program measures with: the primary one, else
    // the one at the screen's top-left corner (as Windows has it); 0: none.
    int PrimaryMonitorWidth() const;
    int RootHeight() const;
    // The Xft.dpi resource when it is set, else 96.
    int Dpi() const;
    // Sets Xft.dpi in the root window's resources, as xrdb would; programs
    // that connect afterwards read it.
    void SetDpi(int dpi);
    bool HasWindowManager();
    // Whether the window manager lists _NET_WM_STATE_ABOVE among what it
    // supports (i3 and herbstluftwm do not: their floating windows stay
    // above tiled ones, whatever the state).
    bool ManagerOffersAbove();
    // How 0x00RRGGBB becomes a pixel value of the screen's default visual
    // (identity at depth 24); grabs return such values.
    ui::platform::x11::ChannelConverter Pixels() const;
    // Defines a RandR monitor (RandR 1.5) on the root; it lasts as long as
    // this connection. The primary one also takes over the screen's first
    // output, so the automatic monitor that covers the whole screen goes and
    // exactly the defined monitors remain (programs that read monitors
    // through Xinerama, as Wine does with UseXRandR=N, see only those).
    // False when the server cannot.
    bool DefineMonitor(const std::string& name, int x, int y, int width, int height, bool primary);

    // A viewable window with this exact caption whose _NET_WM_PID is `pid` or
    // a child of `pid`; 0 when there is none (yet).
    Window FindWindow(pid_t pid, const std::string& caption);
    // All viewable windows with this caption and pid (see FindWindow).
    std::vector<Window> FindWindows(pid_t pid, const std::string& caption);

    std::string Caption(Window w);
    std::string ClassHint(Window w);  // "name,class"
    std::vector<long> Cardinals(Window w, const char* property);
    std::vector<Atom> Atoms(Window w, const char* property);
    bool HasState(Window w, const char* state);
    Atom Intern(const char* name);
    // min/max size from WM_NORMAL_HINTS; false when the window has none.
    bool SizeHints(Window w, int& minW, int& minH, int& maxW, int& maxH);

    // Where the window's top-left pixel is on the root, and its size.
    bool Geometry(Window w, int& x, int& y, int& width, int& height);
    // The window manager's frame around `w`: its _NET_FRAME_EXTENTS, else
    // measured from the window that holds `w`.
    Frame FrameExtents(Window w);
    // The window manager's stacking order, bottom first.
    std::vector<Window> Stacking();
    // Whether `a` (with its frame) is stacked above `b` on the screen, from
    // the server's own order of the root's children: 1 yes, 0 no, -1 when
    // either is not on the screen.
    int StackedAbove(Window a, Window b);
    // The child of the root that holds `w`: its frame when a window manager
    // framed it, else `w`; 0 when `w` is gone.
    Window TopLevelOf(Window w);

    Image GrabWindow(Window w, int x, int y, int width, int height);
    Image GrabRoot(int x, int y, int width, int height);

    // Moves the pointer like a mouse would (XTest); onto another screen by a warp.
    void MovePointer(int x, int y, int screen = 0);
    // Asks (through the window manager) for `w` to be moved, as a drag would.
    void MoveWindow(Window w, int x, int y);
    void Button(bool press);
    void Key(const char* keysymName);
    void Sync();

    // A plain normal window of the driver's own, raised over everything
    // that is not kept above; DestroyCover removes it.
    Window CreateCover(int x, int y, int width, int height);
    void DestroyCover(Window w);
    // Asks the window manager to close `w` (what a close button does).
    void CloseViaWindowManager(Window w);
    // Asks the window manager, as a pager does (wmctrl -b add|remove,above),
    // to add or remove _NET_WM_STATE_ABOVE on `w`.
    void RequestAbove(Window w, bool above);
    // Sends WM_DELETE_WINDOW to `w` directly (for a display without one).
    void SendDeleteWindow(Window w);

  private:
    // A format-32 client message of `type` about window `about`, sent to `to`.
    void SendMessage(Window to, Window about, const char* type, long l0, long l1, long l2 = 0,
                     long l3 = 0);
    std::string Resources() const;
    void Walk(Window w, pid_t pid, const std::string& caption, std::vector<Window>& out);
    Display* dpy_ = nullptr;
};
