// Shared state of the X11 backend: what its files (x11_*.cpp) share, each
// function under the name of the file that defines it.
// Not part of the seam: only the backend's own files include it.
//
// What a file of x11/ may include: ui/platform.h, Xlib and the system's
// headers, the files of this folder, and of the rest of the project only
// posix/ (the loop, the clock, the program file), what it shares with the
// headless backend at the top of ui/platform/ (classic_colors.h,
// pointer_rest.h), ui/latin1.h, and of the Wayland pointer module its
// calling interface alone (wayland_pointer/pointer_module.h): the module's
// code comes in by dlopen, never by linking.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/platform.h"
#include "ui/platform/pointer_rest.h"
#include "ui/platform/posix/posix_loop.h"
#include "ui/platform/wayland_pointer/pointer_module.h"
#include "ui/platform/x11/x11_pixels.h"

namespace ui::platform::x11 {

// Failure codes of this backend (there is no system error number to pass on).
enum ErrorCode : uint32_t {
    kErrPointerElsewhere = 1,  // XQueryPointer: the pointer is on another screen
    kErrNoDisplay = 2,         // XOpenDisplay failed
    kErrNoTrueColor = 3,       // no TrueColor visual the pixels can be written in
    kErrNoWindow = 4,          // CreateMainWindow called before Init
};
// The text of kErrNoDisplay and kErrNoWindow.
inline constexpr const char* kNoDisplayText = "Keine Verbindung zum X-Server";

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, netWmPing, netWmName, netWmIconName, utf8String, netWmIcon,
        netWmPid, netWmWindowType, netWmWindowTypeUtility, netWmWindowTypeDialog, netWmState,
        netWmStateAbove, netWmStateModal, netRequestFrameExtents, netFrameExtents, netSupported,
        netActiveWindow, motifWmHints, manager, netSupportingWmCheck;
};

struct FrameExtents {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// A window and the last frame presented to it, so that an Expose can be
// answered without asking the core. The frame is the core's own framebuffer,
// not a copy: the core paints only inside Flush and presents what it painted
// before it returns, so between presents the framebuffer holds exactly what
// the window shows, and it lives as long as the window.
struct Surface {
    Window win = 0;
    PixelView frame;                 // the core's pixels; never owned
    std::vector<uint8_t> converted;  // the frame in the visual's layout, where it is not 0x00RRGGBB
    XImage* image = nullptr;         // wraps frame or converted; never owns them

    // Takes `src` as the frame to show; false when it is empty.
    bool Store(const PixelView& src);
    // Sends rectangle `r` of the frame to the window.
    void Put(Rect r);
    void Release();
};

struct State {
    Display* dpy = nullptr;
    int screen = 0;
    Window root = 0;
    Visual* visual = nullptr;  // TrueColor, of any depth
    int depth = 24;
    int bitsPerPixel = 32;
    ChannelConverter convert{0xFF0000, 0x00FF00, 0x0000FF};
    Colormap colormap = 0;
    GC gc = nullptr;
    Atoms atoms{};
    Atom wmSelection = 0;   // WM_S<screen>, owned by the screen's window manager
    bool xwayland = false;  // the server is Xwayland: a Wayland session
    Sink* sink = nullptr;

    Surface main;
    int32_t clientWidth = 0, clientHeight = 0;
    bool mainMapped = false;
    bool mainLost = false;      // another client destroyed the main window
    bool mainViewable = false;  // mapped by the window manager (its MapNotify came)
    bool shownOnce = false;
    // The first show placed the window by the frame the window manager
    // announced. Once it has framed the mapped window and the frame has
    // stayed the same for a moment (some managers change it just after
    // mapping), the real frame corrects that placement: at placeDueNs,
    // pushed back by every change of the frame, at the latest placeCapNs.
    // Where the window then lands tells how the manager reads a move, which
    // a second correction, the last, takes into account.
    bool placeByRealFrame = false;
    int64_t placeDueNs = 0;  // 0: not waiting
    int64_t placeCapNs = 0;
    int placeMoves = 0;              // corrections made so far
    int32_t askedX = 0, askedY = 0;  // the place the last move asked for
    // The window manager reads a move as the place of the client area, not
    // of its frame's corner (i3, herbstluftwm and fvwm3 do).
    bool movesClientArea = false;
    bool wantTopmost = false;  // what the core asked for
    bool isAbove = false;      // what the window manager was last told, or last reported
    // A request of ours is on its way: until the window manager reports the
    // state asked for, the states it reports are steps on the way there, not
    // changes made by others.
    bool aboveAsked = false;

    Surface box;
    bool boxOpen = false;
    bool boxDone = false;
    bool okPressed = false;
    Rect okButton;

    posix::TimerSet timers;
    // Set by Quit() and by the SIGTERM/SIGINT handler of a Wayland source.
    volatile std::sig_atomic_t quit = 0;

    // The pointer sampler's sleep (x11_xinput.cpp, x11_wayland_sleep.cpp).
    int xiOpcode = 0;          // XInput's major opcode; 0: the server tells of no raw motion
    bool rawSelected = false;  // raw motion is selected on the root
    PointerRest rest;          // the sampler and where it last found the pointer
    // The Wayland pointer module's calls, on Xwayland where it loaded
    // (x11_pointer_loader.h); nullptr elsewhere.
    const pointer::ModuleApi* pointerModule = nullptr;
    int sourceFd = -1;           // a Wayland pointer source's connection that tells of moves
    bool sourceWatched = false;  // the loop watches it: the sampler sleeps on it
};

State& S();

// x11.cpp
using posix::NowNs;
// Runs the event and timer loop until Quit or until `done` becomes true.
void RunUntil(const bool& done);
// The pointer on the root window; false when it is on another screen.
bool QueryPointer(int32_t& x, int32_t& y);

// x11_xinput.cpp: the pointer sampler sleeps while the pointer rests and
// wakes at XInput 2 raw motion, which every device makes (XTest's too, and
// while another client holds a grab).
// Asks the server for XInput 2.2; without it the sampler never sleeps.
void InitRawMotion();
// Fires timer `id`; a sampler firing that found the pointer resting puts
// the sampler to sleep.
void FireTimer(int id);
// An extension event: raw motion wakes the sleeping sampler.
void HandleRawEvent(XEvent& e);
// Input to a window of the program, or motion at `movedNs` on our clock (0:
// unknown, taken as now): the sleeping sampler fires again, at once when a
// sampler that never slept would have seen it at a grid point already passed.
void WakeSampler(int64_t movedNs = 0);
// Timer `id` stops: if it is the sampler, there is none any more.
void ForgetSampler(int id);

// x11_wayland_sleep.cpp: the module's calls while a Wayland pointer source
// reads the pointer; nullptr while the X server is asked.
const pointer::ModuleApi* PointerSource();
// In a Wayland session, the sampler sleeps on a
// pointer source that tells of every move (sourceFd), and wakes at a move.
// Once the source was chosen: finds its connection, if it tells of moves.
void FindPointerSourceFd();
// Stops watching the connection (the sampler wakes or goes).
void UnwatchPointerSource();
// Pauses the sampler `id` and watches the connection, unless the source
// heard of a move since the read.
void SleepOnSource(int id);
// While the sampler sleeps on the source: when it must read again to notice
// a source that fell silent; 0 otherwise.
int64_t SourceCheckDueNs();
// Wakes the sampler once that time has come.
void CheckSourceSilence();

// x11_window.cpp
bool ChooseVisual(std::string& why);
// A top-level window in the chosen visual, in the button face colour, at 0,0.
// keepCorner keeps the contents at the top-left corner when it is resized.
Window CreateTopLevel(int32_t width, int32_t height, long eventMask, bool keepCorner);
void HandleMainEvent(XEvent& e);
// The root window's events: a new window manager, a change of the screen's size.
void HandleRootEvent(XEvent& e);
// The screen position of the main window's client area (false when not mapped).
bool MainClientOrigin(int32_t& x, int32_t& y);

// x11_place.cpp
void CentreMainWindow(const FrameExtents& f);
// The main window was mapped, or its frame changed before the placement by
// the real frame: waits a moment longer for the frame to settle.
void FrameChanged();
// Once the frame has settled (placeDueNs has passed): moves the window so
// that its real frame is centred, at most twice.
void PlaceByRealFrame();
// The root changed size: moves the main window, when it would no longer be
// wholly on it, to the nearest place that shows it whole.
void KeepOnScreen(int32_t rootW, int32_t rootH);

// x11_randr.cpp
// The primary monitor's width; 0 where RandR 1.5 cannot tell.
int32_t PrimaryMonitorWidth();
// Whether the X server is Xwayland (a Wayland session).
bool IsXwayland();

// x11_hints.cpp
void SetCaption(Window w, const std::string& caption);
void SetFixedSize(Window w, int32_t width, int32_t height, bool withPosition);
// _NET_WM_ICON from the given images (skipped when there are none).
void SetIcons(Window w, const IconImage* icons, size_t count);
void SetCommonProperties(Window w, Atom windowType, const std::string& windowClass);
bool RequestFrameExtents(Window w, FrameExtents& out);
bool ReadFrameExtents(Window w, FrameExtents& out);
void TellAbove(bool above);
// The window manager rewrote the main window's _NET_WM_STATE: a change of
// _NET_WM_STATE_ABOVE that someone else made is taken over and told to the core.
void AboveReported();
// Asks the window manager to raise and focus `w`.
void Activate(Window w);
// Answers the window manager's _NET_WM_PING if `e` is one.
void AnswerPing(XEvent& e);

// x11_errorbox.cpp
void HandleBoxEvent(XEvent& e);

}  // namespace ui::platform::x11
