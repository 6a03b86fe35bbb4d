// The Win32 main window: a tool window owned by the application window,
// painted from the core's framebuffer, turning mouse and close into Sink calls.
#include <windows.h>

#include <algorithm>

#include "ui/platform.h"
#include "ui/platform/win32/win32_internal.h"

namespace ui::platform {

namespace win32 {

namespace {

constexpr DWORD kMainStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kMainExStyle = WS_EX_TOOLWINDOW;

int32_t MouseX(LPARAM l) {
    return static_cast<int16_t>(LOWORD(l));
}
int32_t MouseY(LPARAM l) {
    return static_cast<int16_t>(HIWORD(l));
}

Rect ClipToClient(const State& s, Rect r) {
    return Intersect(r, {0, 0, s.clientW, s.clientH});
}

// Copies a rectangle of the kept picture to the window. The bitmap handed
// over is just the rows of the rectangle (top-down), so the source origin is
// unambiguous.
void Blit(HDC dc, const State& s, Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = s.clientW;
    bmi.bmiHeader.biHeight = -r.h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    const uint32_t* rows = s.frame.data() + static_cast<size_t>(r.y) * s.clientW;
    SetDIBitsToDevice(dc, r.x, r.y, static_cast<DWORD>(r.w), static_cast<DWORD>(r.h), r.x, 0, 0,
                      static_cast<UINT>(r.h), rows, &bmi, DIB_RGB_COLORS);
}

void TrackLeave(State& s, HWND hwnd) {
    if (s.trackingLeave) return;
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = hwnd;
    s.trackingLeave = TrackMouseEvent(&t) != FALSE;
}

// The work area (the monitor less the taskbar and docked bars) of the
// monitor nearest to the point: the one holding it, where one does.
RECT WorkAreaAt(POINT p) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    RECT whole{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &whole, 0);
    return whole;
}

// The nearest place to `at` where a window of the given outer size lies
// inside the area; the left or top edge stays visible when it is larger.
POINT KeepInside(POINT at, int32_t outerW, int32_t outerH, const RECT& area) {
    auto keep = [](LONG v, LONG lo, LONG hi, int32_t size) {
        return std::max(lo, std::min(v, static_cast<LONG>(hi - size)));
    };
    return {keep(at.x, area.left, area.right, outerW), keep(at.y, area.top, area.bottom, outerH)};
}

POINT CentreOf(POINT at, int32_t outerW, int32_t outerH) {
    return {at.x + outerW / 2, at.y + outerH / 2};
}

// Where the first show puts the window: centred on the desktop, the desktop
// being the whole virtual screen measured from the primary screen's origin:
// (desktop size - outer size) div 2, at least 0. A desktop of monitors that
// do not fill its rectangle can put that place where no monitor shows it,
// so the window is then kept inside the work area of the monitor holding
// its centre (the nearest monitor when none does).
POINT FirstPlace(int32_t outerW, int32_t outerH) {
    const Rect d = Desktop();
    const POINT centred{std::max(0, (d.w - outerW) / 2), std::max(0, (d.h - outerH) / 2)};
    return KeepInside(centred, outerW, outerH, WorkAreaAt(CentreOf(centred, outerW, outerH)));
}

// The outer size of a window with the given client size, with the caption
// and frame Windows draws at that many dots per inch where it can say
// (Windows 10 1607 and later), else at the system's.
SIZE OuterSize(int32_t clientW, int32_t clientH, UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT r{0, 0, clientW, clientH};
    if (!(dpi && adjustForDpi && adjustForDpi(&r, kMainStyle, FALSE, kMainExStyle, dpi))) {
        r = {0, 0, clientW, clientH};
        AdjustWindowRectEx(&r, kMainStyle, FALSE, kMainExStyle);
    }
    return {r.right - r.left, r.bottom - r.top};
}

// Sizes the window around the client area, at the place WM_DPICHANGED
// suggested while one is pending (which it then takes), else where it is.
void FitWindow(State& s) {
    const int32_t width = s.clientW, height = s.clientH;
    RECT r;
    GetWindowRect(s.main, &r);
    if (s.dpiMove) r = s.dpiRect;
    const SIZE outer = OuterSize(width, height, s.dpiMove ? s.dpi : 0);
    s.dpiMove = false;
    SetWindowPos(s.main, nullptr, r.left, r.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // NOTE: Wine (8.0) draws the caption at the system's scale whatever the
    // window's: the client area is what counts, so it is measured and the
    // outer size corrected by what it is off.
    RECT client;
    GetClientRect(s.main, &client);
    const int32_t dw = width - (client.right - client.left);
    const int32_t dh = height - (client.bottom - client.top);
    if (dw || dh) {
        SetWindowPos(s.main, nullptr, 0, 0, outer.cx + dw, outer.cy + dh,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The core laid the window out anew (for other dots per inch): the client
// area takes the frame's size.
void ResizeClient(State& s, int32_t width, int32_t height) {
    s.clientW = width;
    s.clientH = height;
    s.frame.assign(static_cast<size_t>(std::max(0, width)) * std::max(0, height),
                   SystemColor(SysColor::BtnFace));
    FitWindow(s);
}

}  // namespace

bool StartedMinimized() {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (!(info.dwFlags & STARTF_USESHOWWINDOW)) return false;
    switch (info.wShowWindow) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            return true;
        default:
            return false;
    }
}

void KeepWhole(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return;
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    const POINT at{r.left, r.top};
    const POINT to = KeepInside(at, w, h, WorkAreaAt(CentreOf(at, w, h)));
    if (to.x == at.x && to.y == at.y) return;
    SetWindowPos(hwnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceTopmost(HWND hwnd, bool topmost) {
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
    if (topmost || !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST)) return;
    // NOTE: Wine (8.0) keeps an owned window topmost through HWND_NOTOPMOST;
    // without its owner for the moment of the call the window sinks as asked.
    const LONG_PTR owner = GetWindowLongPtrW(hwnd, GWLP_HWNDPARENT);
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, 0);
    SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, owner);
}

void HideForMinimize() {
    State& s = S();
    // NOTE: Wine (8.0) may have hidden the owned main window already, before
    // the WM_SIZE that tells of the minimising; it is to come back all the
    // same, once it has been shown.
    if (s.main && s.placed) {
        ShowWindow(s.main, SW_HIDE);
        s.hiddenByMinimize = true;
    }
}

void ShowAfterRestore() {
    State& s = S();
    if (!s.hiddenByMinimize) return;
    s.hiddenByMinimize = false;
    // Hiding kept the topmost flag, so the window comes back pinned or not
    // as it was. Shown without activation: the application window hands
    // activation on to the open error box, or else to this window.
    if (!s.main) return;
    ShowWindow(s.main, SW_SHOWNA);
    if (s.app) PostMessageW(s.app, kForwardActivation, 0, 0);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    const bool input = s.sink && hwnd == s.main && !s.boxOpen;
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (hwnd == s.main) {
                const RECT& p = ps.rcPaint;
                Blit(dc, s, ClipToClient(s, {p.left, p.top, p.right - p.left, p.bottom - p.top}));
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // every pixel comes from the framebuffer
        case WM_MOUSEMOVE:
            if (input) {
                TrackLeave(s, hwnd);
                s.sink->MouseMove(MouseX(lParam), MouseY(lParam));
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (input) {
                // Captured while pressed, so the release arrives even off the window.
                SetCapture(hwnd);
                s.pressed = true;
                s.sink->MouseDown(MouseX(lParam), MouseY(lParam));
            }
            return 0;
        case WM_LBUTTONUP:
            if (s.pressed) {
                s.pressed = false;
                ReleaseCapture();
                if (input) s.sink->MouseUp(MouseX(lParam), MouseY(lParam));
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Capture taken away while pressed (another window grabbed it): end
            // the press off every control, so nothing is clicked.
            if (s.pressed) {
                s.pressed = false;
                if (input) s.sink->MouseUp(-1, -1);
            }
            return 0;
        case WM_MOUSELEAVE:
            s.trackingLeave = false;
            if (input) s.sink->MouseLeave();
            return 0;
        case WM_CLOSE:
            if (s.sink) s.sink->CloseRequested();
            return 0;
        case WM_DPICHANGED:
            // Moved to a monitor of another scale (or the scale changed): the
            // core lays the window out for the new dots per inch and presents
            // a frame of its new size; the window goes to the place Windows
            // suggests.
            if (hwnd == s.main && s.sink) {
                s.dpi = LOWORD(wParam);
                s.dpiRect = *reinterpret_cast<const RECT*>(lParam);
                s.dpiMove = true;
                s.sink->DpiChanged(static_cast<int32_t>(s.dpi));
                // A layout of the size it had presents no new size: the
                // window still goes where Windows suggests.
                if (s.dpiMove && s.main) FitWindow(s);
                s.dpiMove = false;
            }
            return 0;
        case WM_DISPLAYCHANGE:
            // A new resolution or monitor layout: the window may now lie
            // partly or wholly where no monitor shows it.
            if (hwnd == s.main) KeepWhole(hwnd);
            return 0;
        case WM_SETTINGCHANGE:
            // The taskbar moved or grew: the same for the work area.
            if (hwnd == s.main && wParam == SPI_SETWORKAREA) KeepWhole(hwnd);
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_MOVE:
            // The application window follows (without size), so minimising and
            // restoring animate from where the window is.
            if (hwnd == s.main && s.app && !IsIconic(s.app)) {
                RECT r;
                GetWindowRect(hwnd, &r);
                SetWindowPos(s.app, nullptr, r.left, r.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        case WM_SYSCOMMAND:
            // A window manager's minimise minimises the application, as the
            // taskbar button does; there is nothing to maximise.
            if ((wParam & 0xFFF0) == SC_MINIMIZE) {
                if (s.app) ShowWindow(s.app, SW_MINIMIZE);
                return 0;
            }
            if ((wParam & 0xFFF0) == SC_MAXIMIZE) return 0;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_NCDESTROY:
            if (hwnd == s.main) s.main = nullptr;
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32

using win32::S;

SysError CreateMainWindow(const WindowParams& params) {
    win32::State& s = S();
    if (!s.app) return win32::ErrorWithCode(ERROR_INVALID_WINDOW_HANDLE);
    SetWindowTextW(s.app, win32::Widen(params.appTitle).c_str());

    RECT outer{0, 0, params.clientWidth, params.clientHeight};
    AdjustWindowRectEx(&outer, win32::kMainStyle, FALSE, win32::kMainExStyle);
    const DWORD ex = win32::kMainExStyle | (params.topmost ? WS_EX_TOPMOST : 0);
    // Hidden, at 0,0 for now: the first show places it.
    SetLastError(0);
    HWND hwnd = CreateWindowExW(ex, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(s.mainClass)),
                                win32::Widen(params.caption).c_str(), win32::kMainStyle, 0, 0,
                                outer.right - outer.left, outer.bottom - outer.top, s.app, nullptr,
                                s.instance, nullptr);
    if (!hwnd) return win32::LastError();
    s.main = hwnd;
    s.clientW = params.clientWidth;
    s.clientH = params.clientHeight;
    s.frame.assign(static_cast<size_t>(std::max(0, s.clientW)) * std::max(0, s.clientH),
                   SystemColor(SysColor::BtnFace));
    s.topmost = params.topmost;
    s.placed = false;
    s.hiddenByMinimize = false;
    return {};
}

void ShowMainWindow() {
    win32::State& s = S();
    if (!s.main) return;
    if (!s.placed) {
        RECT r;
        GetWindowRect(s.main, &r);
        const POINT at = win32::FirstPlace(r.right - r.left, r.bottom - r.top);
        SetWindowPos(s.main, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        s.placed = true;
    }
    if (!IsWindowVisible(s.app)) {
        ShowWindow(s.app, win32::StartedMinimized() ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
    }
    if (IsIconic(s.app)) {
        s.hiddenByMinimize = true;  // shown again on restore
        return;
    }
    ShowWindow(s.main, SW_SHOW);
}

void DestroyMainWindow() {
    win32::State& s = S();
    if (s.main) DestroyWindow(s.main);
    s.main = nullptr;
    s.frame.clear();
    s.pressed = false;
    s.trackingLeave = false;
    s.hiddenByMinimize = false;
    if (s.app) ShowWindow(s.app, SW_HIDE);
}

void SetTopmost(bool topmost) {
    win32::State& s = S();
    s.topmost = topmost;
    // While the error box is open the window stays down; the box restores it.
    if (!s.main || s.boxOpen) return;
    win32::PlaceTopmost(s.main, topmost);
}

void Present(const PixelView& frame, Rect dirty) {
    win32::State& s = S();
    if (!s.main || !frame.data) return;
    if (frame.width != s.clientW || frame.height != s.clientH) {
        win32::ResizeClient(s, frame.width, frame.height);
    }
    dirty = win32::ClipToClient(s, dirty);
    dirty.w = std::min(dirty.w, frame.width - dirty.x);
    dirty.h = std::min(dirty.h, frame.height - dirty.y);
    if (dirty.w <= 0 || dirty.h <= 0) return;
    for (int32_t y = dirty.y; y < dirty.y + dirty.h; ++y) {
        const uint32_t* from = frame.data + static_cast<size_t>(y) * frame.stride + dirty.x;
        std::copy_n(from, dirty.w,
                    s.frame.begin() + static_cast<ptrdiff_t>(y) * s.clientW + dirty.x);
    }
    if (!IsWindowVisible(s.main)) return;  // WM_PAINT draws it when shown
    HDC dc = GetDC(s.main);
    if (!dc) return;
    win32::Blit(dc, s, dirty);
    ReleaseDC(s.main, dc);
}

}  // namespace ui::platform
