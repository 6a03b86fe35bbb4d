// The Win32 backend: the application window, the loop, timers, system
// queries and the error box. The main window itself is in win32_window.cpp.
#include <windows.h>

#include <string>

#include "ui/platform.h"
#include "ui/platform/win32/win32_internal.h"

namespace ui::platform {

namespace win32 {

namespace {

constexpr wchar_t kAppClass[] = L"PelvoranApplication";
constexpr wchar_t kMainClass[] = L"PelvoranToolWindow";

struct PopupSearch {
    HWND owner, main, found;
};

BOOL CALLBACK FindEnabledPopup(HWND w, LPARAM p) {
    auto* search = reinterpret_cast<PopupSearch*>(p);
    if (w == search->main || GetWindow(w, GW_OWNER) != search->owner) return TRUE;
    if (!IsWindowVisible(w) || !IsWindowEnabled(w)) return TRUE;
    search->found = w;
    return FALSE;
}

// A visible, enabled window of this thread owned by `owner`, other than the
// main window; none when there is no such window.
HWND EnabledPopupOf(HWND owner) {
    PopupSearch search{owner, S().main, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindEnabledPopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The open error box: the one enabled window the application owns while it
// is open. NOTE: the last active popup is not the box when it opened while
// the program was minimised, and Wine (8.0) answers GW_ENABLEDPOPUP with
// none.
HWND OpenBox(HWND app) {
    HWND popup = EnabledPopupOf(app);
    if (!popup) popup = GetLastActivePopup(app);
    const bool box = popup && popup != app && IsWindowVisible(popup) && IsWindowEnabled(popup);
    return box ? popup : nullptr;
}

// Whether top-level window `upper` lies above `lower` in Windows' order.
bool Above(HWND upper, HWND lower) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == upper) return true;
    }
    return false;
}

// Raises the open error box above the disabled main window: always after a
// restore or an activation (`always`), else where the main window lies
// above it. NOTE: a restore (the taskbar's, SC_RESTORE, ShowWindow with
// SW_RESTORE) shows the main window again after the box and above it, where
// it covers the box's OK button, whichever of the two is active; under Wine
// (8.0) this can happen again some time after the restore, once the window
// manager has mapped both, with no message to the program: so it is checked
// at every tick while the box is open. The box is raised, not the main
// window lowered: Wine passes only a raise on to the window manager.
void KeepBoxAboveMain(HWND app, bool always) {
    const State& s = S();
    HWND box = s.boxOpen && s.main && IsWindowVisible(s.main) ? OpenBox(app) : nullptr;
    if (box && (always || Above(s.main, box))) {
        SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    switch (msg) {
        case WM_TIMER:
            if (s.boxOpen) KeepBoxAboveMain(hwnd, false);
            if (s.sink) s.sink->TimerFired(static_cast<int>(wParam));
            return 0;
        case WM_CLOSE:
            // The taskbar button's "close window".
            if (s.sink) s.sink->CloseRequested();
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                HideForMinimize();
            } else if (wParam == SIZE_RESTORED) {
                ShowAfterRestore();
            }
            return 0;
        case WM_SYSCOMMAND:
            // NOTE: Wine (8.0) ignores a system command to a disabled window,
            // and an open error box disables the application window: when
            // the box opened while the program was minimised, the taskbar's
            // restore would leave it minimised, the box unreachable.
            if ((wParam & 0xFFF0) == SC_RESTORE && IsIconic(hwnd)) {
                ShowWindow(hwnd, SW_RESTORE);
                // Activated while still minimised: hand on to the box now.
                PostMessageW(hwnd, kForwardActivation, 0, 0);
                return 0;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_SYSCOLORCHANGE:
            // The window's picture holds the old colours: the core paints
            // it again.
            if (s.sink) s.sink->SystemColorsChanged(HighContrastOn());
            return 0;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETHIGHCONTRAST && s.sink) {
                s.sink->SystemColorsChanged(HighContrastOn());
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_ACTIVATE:
            // The taskbar button activates this zero-sized window; the user
            // means the main window (or the error box over it).
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                PostMessageW(hwnd, kForwardActivation, 0, 0);
            }
            return 0;
        case kForwardActivation: {
            if (IsIconic(hwnd)) return 0;
            KeepBoxAboveMain(hwnd, true);
            if (GetActiveWindow() != hwnd) return 0;
            // The open error box first.
            if (HWND box = OpenBox(hwnd)) {
                SetActiveWindow(box);
            } else if (s.main && IsWindowVisible(s.main) && IsWindowEnabled(s.main)) {
                SetActiveWindow(s.main);
            }
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// One image of an icon resource as its group lists it.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInRes;
    WORD id;
};
#pragma pack(pop)

// The image of MAINICON to show at `size` pixels: the deepest colours
// first, then the smallest image at least that large (shrunk, as Windows
// does), else the largest (enlarged). Windows' own choice takes an image of
// the exact size whatever its colours: at 192 dots per inch, where the
// system asks for 64 pixels, that is the icon's 16-colour image, while its
// 48-pixel image has full colour.
HICON LoadIconImage(HINSTANCE instance, int size) {
    HRSRC group = FindResourceW(instance, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    const BYTE* dir =
        group ? static_cast<const BYTE*>(LockResource(LoadResource(instance, group))) : nullptr;
    const DWORD dirSize = group ? SizeofResource(instance, group) : 0;
    if (!dir || dirSize < 6) return nullptr;
    const WORD count = static_cast<WORD>(dir[4] | (dir[5] << 8));
    if (dirSize < 6 + count * sizeof(GroupIconEntry)) return nullptr;
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(dir + 6);
    auto side = [](const GroupIconEntry& e) { return e.width ? e.width : 256; };
    auto better = [&](const GroupIconEntry& a, const GroupIconEntry& b) {
        if (a.bitCount != b.bitCount) return a.bitCount > b.bitCount;
        const bool aLarge = side(a) >= size, bLarge = side(b) >= size;
        if (aLarge != bLarge) return aLarge;
        return aLarge ? side(a) < side(b) : side(a) > side(b);
    };
    const GroupIconEntry* best = nullptr;
    for (WORD i = 0; i < count; ++i) {
        if (!best || better(entries[i], *best)) best = &entries[i];
    }
    if (!best) return nullptr;
    HRSRC image =
        FindResourceW(instance, MAKEINTRESOURCEW(best->id), MAKEINTRESOURCEW(3));  // RT_ICON
    BYTE* bits = image ? static_cast<BYTE*>(LockResource(LoadResource(instance, image))) : nullptr;
    if (!bits) return nullptr;
    return CreateIconFromResourceEx(bits, SizeofResource(instance, image), TRUE, 0x00030000, size,
                                    size, LR_DEFAULTCOLOR);
}

void LoadIcons(State& s) {
    s.iconLarge = LoadIconImage(s.instance, GetSystemMetrics(SM_CXICON));
    s.iconSmall = LoadIconImage(s.instance, GetSystemMetrics(SM_CXSMICON));
    s.ownIcons = true;
    if (!s.iconLarge || !s.iconSmall) {
        if (s.iconLarge) DestroyIcon(s.iconLarge);
        if (s.iconSmall) DestroyIcon(s.iconSmall);
        s.iconLarge = s.iconSmall = LoadIconW(nullptr, IDI_APPLICATION);
        s.ownIcons = false;
    }
}

ATOM RegisterWindowClass(State& s, const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = s.instance;
    wc.hIcon = s.iconLarge;
    wc.hIconSm = s.iconSmall;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    // No CS_DBLCLKS: a quick second click arrives as a second press and
    // release, and counts as a click of its own.
    return RegisterClassExW(&wc);
}

void TrimTrailingSpace(std::wstring& text) {
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t' || text.back() == L'\r' ||
                             text.back() == L'\n')) {
        text.pop_back();
    }
}

}  // namespace

State& S() {
    static State s;
    return s;
}

bool HighContrastOn() {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
           (hc.dwFlags & HCF_HIGHCONTRASTON);
}

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    }
    return out;
}

std::string Narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                            nullptr, nullptr);
    }
    return out;
}

SysError ErrorWithCode(DWORD code) {
    if (code == 0) code = ERROR_CAN_NOT_COMPLETE;
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (n > 0 && buffer) text.assign(buffer, n);
    if (buffer) LocalFree(buffer);
    TrimTrailingSpace(text);
    return {static_cast<uint32_t>(code), Narrow(text)};
}

SysError LastError() {
    return ErrorWithCode(GetLastError());
}

}  // namespace win32

using win32::S;

// --- lifecycle --------------------------------------------------------------

std::string ProgramFile() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return win32::Narrow(std::wstring(path, n));
}

std::string LowerCase(std::string_view utf8) {
    std::wstring text = win32::Widen(std::string(utf8));
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return win32::Narrow(text);
}

SysError Init(Sink& sink) {
    win32::State& s = S();
    s.sink = &sink;
    s.instance = GetModuleHandleW(nullptr);
    win32::LoadIcons(s);
    s.appClass = win32::RegisterWindowClass(s, win32::kAppClass, win32::AppWindowProc);
    s.mainClass = win32::RegisterWindowClass(s, win32::kMainClass, win32::MainWindowProc);
    if (!s.appClass || !s.mainClass) {
        SysError e = win32::LastError();
        Shutdown();
        return e;
    }
    // Zero-sized but with caption, system menu and minimise box, so that once
    // shown it gets the taskbar button and the taskbar can minimise it.
    SetLastError(0);
    s.app = CreateWindowExW(0, win32::kAppClass, L"",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, s.instance, nullptr);
    if (!s.app) {
        // With no display to talk to (under Wine without X, for instance)
        // window creation is the first thing that fails.
        SysError e = win32::LastError();
        e.text = "Das Anwendungsfenster kann nicht erstellt werden (Code " +
                 std::to_string(e.code) + "): " + e.text;
        Shutdown();
        return e;
    }
    sink.SystemColorsChanged(win32::HighContrastOn());
    return {};
}

void Shutdown() {
    win32::State& s = S();
    DestroyMainWindow();
    if (s.app) DestroyWindow(s.app);
    if (s.appClass) UnregisterClassW(win32::kAppClass, s.instance);
    if (s.mainClass) UnregisterClassW(win32::kMainClass, s.instance);
    if (s.ownIcons) {
        DestroyIcon(s.iconLarge);
        DestroyIcon(s.iconSmall);
    }
    s = win32::State{};
}

// --- the system -------------------------------------------------------------

SysError CursorPos(int32_t& x, int32_t& y) {
    POINT p{};
    // NOTE: Wine fails here while the pointer is on another X screen, and
    // leaves no error code; cleared first so that no older code shows.
    SetLastError(0);
    if (!GetCursorPos(&p)) {
        const DWORD code = GetLastError();
        if (code != 0) return win32::ErrorWithCode(code);
        // No code from Windows: the text alone, no code of our own.
        return {0, kCursorUnreadableText};
    }
    x = p.x;
    y = p.y;
    return {};
}

int32_t ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

Rect Desktop() {
    const int32_t w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int32_t h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0)
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), w, h};
}

int32_t Dpi() {
    // The program declares itself DPI aware, so this is the real setting.
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

uint32_t SystemColor(SysColor which) {
    int index = COLOR_BTNFACE;
    switch (which) {
        case SysColor::BtnFace:
            index = COLOR_BTNFACE;
            break;
        case SysColor::BtnShadow:
            index = COLOR_BTNSHADOW;
            break;
        case SysColor::BtnHighlight:
            index = COLOR_BTNHIGHLIGHT;
            break;
        case SysColor::WindowText:
            index = COLOR_WINDOWTEXT;
            break;
        case SysColor::Count:
            break;
    }
    const COLORREF c = GetSysColor(index);  // 0x00BBGGRR
    return (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// --- timers and loops -------------------------------------------------------

// The timers live on the application window, which exists from Init on, so
// a timer may start before the main window is built. Windows itself merges
// expiries that pass while the program is busy into one WM_TIMER.
SysError StartTimer(int id, uint32_t intervalMs) {
    SetLastError(0);
    if (!SetTimer(S().app, static_cast<UINT_PTR>(id), intervalMs, nullptr)) {
        return win32::LastError();
    }
    return {};
}

void StopTimer(int id) {
    if (S().app) KillTimer(S().app, static_cast<UINT_PTR>(id));
}

// The sampler keeps its timer. NOTE: raw input (RegisterRawInputDevices with
// RIDEV_INPUTSINK) would tell of motion, but Wine 8 delivers WM_INPUT only
// for motion over the program's own windows, not elsewhere on the desktop,
// so a sampler woken by it would miss every movement outside the window.
void SetPointerSampler(int) {}

void RunLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Quit() {
    PostQuitMessage(0);
}

void RunErrorBox(const ErrorBoxParams& params) {
    win32::State& s = S();
    s.boxOpen = true;
    // A topmost main window would float over the box: let it sink while the
    // box is open. The box belongs to the application window, which it
    // disables; the main window is disabled by hand so it takes no clicks.
    HWND main = s.main;
    const bool sank = main && s.topmost;
    if (sank) win32::PlaceTopmost(main, false);
    const bool disabled = main && !EnableWindow(main, FALSE);

    // MessageBoxW runs its own loop, which goes on dispatching WM_TIMER.
    MessageBoxW(s.app, win32::Widen(params.text).c_str(), win32::Widen(params.caption).c_str(),
                MB_OK | MB_ICONERROR);

    main = s.main;  // a handler may have destroyed it meanwhile
    if (main && disabled) EnableWindow(main, TRUE);
    if (main && (sank || s.topmost)) win32::PlaceTopmost(main, s.topmost);
    if (main && IsWindowVisible(main) && GetActiveWindow() == s.app) SetActiveWindow(main);
    s.boxOpen = false;
}

// Windows reports nothing of its own outside the program's boxes, which
// carry the title they are given.
void SetApplicationTitle(const std::string&) {}

// A Windows desktop lets the program see the pointer everywhere.
std::string SessionNotice() {
    return {};
}

}  // namespace ui::platform
