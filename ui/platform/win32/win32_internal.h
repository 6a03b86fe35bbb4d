// What the Win32 backend's files share: one state record for the one GUI
// thread, text conversion and the system's error text.
//
// What a file of win32/ may include: ui/platform.h, <windows.h> and the
// system's headers, and the files of this folder; nothing else of the
// project.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/platform.h"

namespace ui::platform::win32 {

struct State {
    Sink* sink = nullptr;
    HINSTANCE instance = nullptr;
    HICON iconLarge = nullptr;
    HICON iconSmall = nullptr;
    bool ownIcons = false;  // loaded from MAINICON, so ours to destroy
    ATOM appClass = 0;
    ATOM mainClass = 0;

    // The hidden application window: taskbar button, application title,
    // icon, and the owner of the timers, the main window and the error box.
    HWND app = nullptr;

    // The main window (a tool window owned by the application window).
    HWND main = nullptr;
    int32_t clientW = 0;
    int32_t clientH = 0;
    std::vector<uint32_t> frame;  // the last presented picture, for WM_PAINT
    bool placed = false;          // centred once, on the first show
    // Where WM_DPICHANGED suggests the window goes, until the core has
    // presented the frame of the new size.
    bool dpiMove = false;
    RECT dpiRect{};
    UINT dpi = 0;
    bool topmost = false;  // what the core asked for
    bool hiddenByMinimize = false;

    bool boxOpen = false;
    bool trackingLeave = false;
    bool pressed = false;
};

State& S();

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// The calling thread's last error with the system's description, trailing
// white space removed. A failure that left no code is reported as
// ERROR_CAN_NOT_COMPLETE, so the result always reads as a failure.
SysError LastError();
SysError ErrorWithCode(DWORD code);

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Posted to the application window to hand activation on to the open error
// box or the main window, outside the message that asked for it.
constexpr UINT kForwardActivation = WM_APP + 1;

// Whether the user switched on high contrast.
bool HighContrastOn();

// Makes the window topmost or not, at the same place, without activating it.
void PlaceTopmost(HWND hwnd, bool topmost);

// Moves the window to the nearest place where it lies whole inside the work
// area of the monitor holding its centre (or the nearest monitor).
void KeepWhole(HWND hwnd);

// Whether the program was started to show minimised (start /min, a
// shortcut set to "Minimized"). Other show states show the window as
// usual: a tool window has nothing to maximise, and one started hidden
// would leave the user no way to reach it.
bool StartedMinimized();

// Minimising the application hides the main window; restoring shows it again
// as it was.
void HideForMinimize();
void ShowAfterRestore();

}  // namespace ui::platform::win32
