// The one seam between the component library and a window system.
//
// Exactly one backend (x11/, win32/ or headless/) is linked into a program.
// The backend owns the real window and the event loop; the core owns every
// pixel. Events flow one way: the backend turns system events into calls
// on the Sink the core registered, and never reaches into controls.
//
// This header includes only the standard library. A backend includes it, its
// own system headers and files of its own folder; of the rest of the project
// only ui/latin1.h, the Latin-1 text rules (standard library alone), which a
// system without text rules of its own (X11, headless) needs for old STRING
// properties and lower-casing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui::platform {

struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// The part two rectangles share; all zero when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int32_t x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether the pixel at (x, y) lies inside r.
inline bool Contains(const Rect& r, int32_t x, int32_t y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// A read-only view of 32-bit 0x00RRGGBB pixels, row after row, top row first.
struct PixelView {
    const uint32_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // pixels from one row to the next
};

// One icon image, 0xAARRGGBB, not premultiplied, top row first.
struct IconImage {
    const uint32_t* argb = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// A failure of the window system: its code and the system's own text. A
// failure the system gave no code for has code 0 and a text of our own;
// neither code nor text means success.
struct SysError {
    uint32_t code = 0;
    std::string text;
    explicit operator bool() const { return code != 0 || !text.empty(); }
};

enum class SysColor { BtnFace, BtnShadow, BtnHighlight, WindowText, Count };

// The core's side: the backend calls these on the GUI thread only.
class Sink {
  public:
    virtual ~Sink() = default;
    // Mouse in client pixels of the main window (already in physical pixels).
    virtual void MouseMove(int32_t x, int32_t y) = 0;
    virtual void MouseDown(int32_t x, int32_t y) = 0;  // left button
    virtual void MouseUp(int32_t x, int32_t y) = 0;    // left button
    virtual void MouseLeave() = 0;
    // The user asked to close the main window (close button, system close).
    virtual void CloseRequested() = 0;
    // A repeating timer expired (expiries missed while busy arrive as one).
    virtual void TimerFired(int id) = 0;
    // Someone else switched whether the main window stays above normal
    // windows (the window manager's own menu, a pager, another program); the
    // window now is as `topmost` says. Never called for SetTopmost nor for
    // the error box, which lets the window stop floating while it is open.
    virtual void TopmostChanged(bool topmost) = 0;
    // The system colours changed, or high contrast was switched on or off:
    // the core reads SystemColor afresh and repaints the whole window. With
    // highContrast on, the user asked for the scheme's colours everywhere:
    // text and glyphs the core would draw in fixed colours take the scheme's
    // window text colour instead. A backend whose system has the setting
    // also reports it once from Init; without a report it is off.
    virtual void SystemColorsChanged(bool highContrast) = 0;
    // The main window now lies where the screen has another number of dots
    // per inch: the core lays the window out again at that number, by the
    // same rule as at start, and presents a whole frame of the new client
    // size (see Present).
    virtual void DpiChanged(int32_t dpi) = 0;
};

struct WindowParams {
    std::string caption;   // UTF-8
    std::string appTitle;  // UTF-8; taskbar/application title where the system has one
    // The class the system files the program's windows under (X11's
    // WM_CLASS, which a desktop entry's StartupWMClass matches); ASCII.
    std::string windowClass;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    bool topmost = false;
    const IconImage* icons = nullptr;  // may be empty; Win32 uses its MAINICON resource
    size_t iconCount = 0;
};

// The error box: the core renders the picture (icon, text, OK button) so a
// backend without a native message box can show it as it is; a backend with
// one (Win32) uses caption and text instead, and its build defines
// UI_PLATFORM_NATIVE_ERROR_BOX for the core, which then leaves the picture
// empty (and the renderer out of the program).
struct ErrorBoxParams {
    std::string caption;      // the application title
    std::string text;         // already ends in a full stop where it should
    std::string windowClass;  // as the main window's (WindowParams::windowClass)
    PixelView picture;        // the whole client area of the box
    Rect okButton;            // where OK sits in the picture
};

// --- lifecycle --------------------------------------------------------------

// The running program file's path as the system knows it, whatever name it
// was started by; empty when the system cannot tell. Needs no Init.
std::string ProgramFile();

// Text (UTF-8) with its letters in lower case as the system lower-cases
// them; a system without a rule of its own (X11, headless) lower-cases the
// Latin-1 letters, the ones the bitmap font draws. Needs no Init.
std::string LowerCase(std::string_view utf8);

// Connects to the window system. The sink must outlive the backend's use.
// Returns a failure (no display, for instance) instead of throwing.
SysError Init(Sink& sink);
void Shutdown();

// --- the main window ----------------------------------------------------------

// Creates the main window hidden. Fails with a SysError.
SysError CreateMainWindow(const WindowParams& params);
// Shows it; the first show centres it on the desktop:
// left = max(0, (desktop width - outer width) div 2), the same for top.
void ShowMainWindow();
void DestroyMainWindow();
// Switches whether the window stays above normal windows, at the same place.
void SetTopmost(bool topmost);
// Shows rectangle `dirty` of the framebuffer in the window. A frame of
// another size than the client area (after DpiChanged) resizes the client
// area to it first. The backend may keep `frame` and read any part of it
// again later, without asking the core, to answer the window system's own
// requests to repaint (the X11 backend does so on Expose; Win32 and headless
// copy the pixels). The core guarantees what that needs: the pixels stay
// where they are and valid until DestroyMainWindow or the next Present of a
// frame of another size, and between two Present calls they hold what the
// window shows (the core paints only inside its repaint and presents every
// painted rectangle before it returns to the loop).
void Present(const PixelView& frame, Rect dirty);

// --- the system -------------------------------------------------------------

// The cursor in screen pixels.
SysError CursorPos(int32_t& x, int32_t& y);
// The primary screen's width in pixels, asked afresh on every call.
int32_t ScreenWidth();
// The whole desktop measured from the primary screen's origin.
Rect Desktop();
// Dots per inch of the screen.
int32_t Dpi();
// 0x00RRGGBB
uint32_t SystemColor(SysColor which);

// What a failed cursor read says where the system gives no text of its own.
inline constexpr const char* kCursorUnreadableText =
    "Die Mauszeigerposition kann nicht gelesen werden";

// --- timers and loops ---------------------------------------------------------

// Starts (or restarts) a repeating timer. Fails with a SysError.
SysError StartTimer(int id, uint32_t intervalMs);
void StopTimer(int id);

// Declares the running timer `id` the pointer sampler: its handler reads the
// cursor and acts on how it moved, and once a firing has found the cursor
// where the previous firing found it, later firings that find it there
// change nothing until other input reaches the program. Where the system
// tells of pointer motion, the backend leaves those firings out while the
// pointer rests, and at the first motion, or at input to the program's
// windows, lets the timer fire again on its grid (due times counted from its
// start): the handler sees the positions of a timer that never paused.
// Where the system cannot tell, the timer keeps firing.
void SetPointerSampler(int id);

// Runs the message loop until Quit is called.
void RunLoop();
void Quit();

// Shows the modal error box and returns when the user has closed it. While it
// is open the backend keeps delivering TimerFired, delivers no mouse input to
// the main window, and lets the main window stop floating.
void RunErrorBox(const ErrorBoxParams& params);

// --- the application's name and the session it runs in --------------------------

// The application title, for what the backend reports by itself (a lost
// connection, a protocol error), so that every report bears the same name.
// Needs no Init; the application object sets it first.
void SetApplicationTitle(const std::string& title);

// What the user must know about the session the program runs in (that it can
// count only part of the pointer's movement, for instance), in plain words;
// empty when there is nothing to say. The application object shows it once,
// in its message box, when the main window first shows. Needs Init.
std::string SessionNotice();

}  // namespace ui::platform
