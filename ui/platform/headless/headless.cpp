#include "ui/platform/headless/headless.h"

#include <algorithm>
#include <array>
#include <map>

#include "ui/latin1.h"
#include "ui/platform/classic_colors.h"
#include "ui/platform/pointer_rest.h"

namespace ui {

namespace {

struct State {
    platform::Sink* sink = nullptr;
    int32_t cursorX = 0, cursorY = 0;
    bool cursorFails = false;
    uint32_t failCode = 0;
    std::string failText;
    int32_t screenWidth = 1024;
    int32_t desktopW = 1024, desktopH = 768;
    int32_t dpi = 96;
    std::array<uint32_t, platform::kClassicColors.size()> colors = platform::kClassicColors;
    bool highContrast = false;
    bool failTimers = false;
    bool originSet = false;
    int32_t originX = 0, originY = 0;
    std::map<int, uint32_t> timers;
    bool motionEvents = true;
    bool samplerAsleep = false;
    platform::PointerRest rest;
    bool windowCreated = false, shown = false, topmost = false;
    int32_t clientW = 0, clientH = 0;
    std::string caption;
    std::string appTitle;
    std::string sessionNotice;
    std::vector<uint32_t> presented;
    uint64_t pixelsPresented = 0;
    bool quit = false;
    bool boxOpen = false;
    std::string boxCaption, boxText;
    std::function<bool()> driver;
    std::function<void(const platform::ErrorBoxParams&)> boxObserver;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

namespace headless {

void Reset() {
    S() = State{};
}
namespace {
// Motion of a device, a click: the sleeping sampler fires again.
void Wake() {
    S().samplerAsleep = false;
}
}  // namespace

void SetCursor(int32_t x, int32_t y) {
    if (S().cursorFails || x != S().cursorX || y != S().cursorY) Wake();
    S().cursorX = x;
    S().cursorY = y;
    S().cursorFails = false;
}
void FailCursor(uint32_t code, const std::string& text) {
    Wake();  // the pointer left for another screen
    S().cursorFails = true;
    S().failCode = code;
    S().failText = text;
}
void SetMotionEvents(bool on) {
    S().motionEvents = on;
    if (!on) Wake();
}
bool SamplerAsleep() {
    return S().samplerAsleep;
}
void SetScreenWidth(int32_t width) {
    S().screenWidth = width;
}
void SetDesktop(int32_t width, int32_t height) {
    S().desktopW = width;
    S().desktopH = height;
}
void SetDpi(int32_t dpi) {
    S().dpi = dpi;
}
void SetSystemColor(platform::SysColor which, uint32_t rgb) {
    S().colors[static_cast<size_t>(which)] = rgb & 0xFFFFFF;
    if (S().sink) S().sink->SystemColorsChanged(S().highContrast);
}
void SetHighContrast(bool on) {
    S().highContrast = on;
    if (S().sink) S().sink->SystemColorsChanged(on);
}
void ChangeDpi(int32_t dpi) {
    S().dpi = dpi;
    if (S().sink && S().windowCreated) S().sink->DpiChanged(dpi);
}
void FailTimers(bool fail) {
    S().failTimers = fail;
}
void SetOrigin(int32_t x, int32_t y) {
    S().originSet = true;
    S().originX = x;
    S().originY = y;
}
int32_t OriginX() {
    return S().originX;
}
int32_t OriginY() {
    return S().originY;
}
int32_t CursorX() {
    return S().cursorX;
}
int32_t CursorY() {
    return S().cursorY;
}
void SetDriver(std::function<bool()> step) {
    S().driver = std::move(step);
}
void OnErrorBox(std::function<void(const platform::ErrorBoxParams&)> observer) {
    S().boxObserver = std::move(observer);
}

void FireTimers() {
    // Copy the ids: a handler may stop or start timers.
    std::vector<int> ids;
    for (const auto& t : S().timers) ids.push_back(t.first);
    for (int id : ids) {
        if (!S().sink || !S().timers.count(id)) continue;
        if (S().samplerAsleep && id == S().rest.Sampler()) continue;
        S().rest.BeginFiring(id);
        S().sink->TimerFired(id);
        if (S().rest.EndFiring() && S().motionEvents && S().timers.count(id)) {
            S().samplerAsleep = true;
        }
    }
}

namespace {
bool InputAllowed() {
    return S().sink && S().shown && !S().boxOpen;
}
}  // namespace

bool MouseMove(int32_t x, int32_t y) {
    if (!InputAllowed()) return false;
    S().sink->MouseMove(x, y);
    return true;
}
bool MouseDown(int32_t x, int32_t y) {
    Wake();
    if (!InputAllowed()) return false;
    S().sink->MouseDown(x, y);
    return true;
}
bool MouseUp(int32_t x, int32_t y) {
    Wake();
    if (!InputAllowed()) return false;
    S().sink->MouseUp(x, y);
    return true;
}
bool MouseLeave() {
    if (!InputAllowed()) return false;
    S().sink->MouseLeave();
    return true;
}
void RequestClose() {
    if (S().sink && !S().boxOpen) S().sink->CloseRequested();
}
bool SetTopmostBySystem(bool topmost) {
    if (!InputAllowed()) return false;
    if (topmost == S().topmost) return true;
    S().topmost = topmost;
    S().sink->TopmostChanged(topmost);
    return true;
}

bool ErrorBoxOpen() {
    return S().boxOpen;
}
void DismissErrorBox() {
    Wake();
    S().boxOpen = false;
}
const std::string& LastErrorCaption() {
    return S().boxCaption;
}
const std::string& LastErrorText() {
    return S().boxText;
}
bool WindowShown() {
    return S().shown;
}
bool Topmost() {
    return S().topmost;
}
int32_t ClientWidth() {
    return S().clientW;
}
int32_t ClientHeight() {
    return S().clientH;
}
void SetSessionNotice(const std::string& text) {
    S().sessionNotice = text;
}

const std::string& ApplicationTitle() {
    return S().appTitle;
}

const std::string& Caption() {
    return S().caption;
}
const std::vector<uint32_t>& Presented() {
    return S().presented;
}
uint64_t PixelsPresented() {
    return S().pixelsPresented;
}

}  // namespace headless

namespace platform {

// A headless program has no file of its own to speak of: callers name it.
std::string ProgramFile() {
    return {};
}

std::string LowerCase(std::string_view utf8) {
    return LowerCaseLatin1(utf8);
}

SysError Init(Sink& sink) {
    S().sink = &sink;
    S().quit = false;
    if (S().highContrast) sink.SystemColorsChanged(true);
    return {};
}

void Shutdown() {
    S().sink = nullptr;
}

SysError CreateMainWindow(const WindowParams& params) {
    S().windowCreated = true;
    S().shown = false;
    S().caption = params.caption;
    S().clientW = params.clientWidth;
    S().clientH = params.clientHeight;
    S().topmost = params.topmost;
    S().presented.assign(static_cast<size_t>(std::max(0, params.clientWidth)) *
                             static_cast<size_t>(std::max(0, params.clientHeight)),
                         0);
    return {};
}

void ShowMainWindow() {
    if (!S().originSet) {
        // With no frame the outer size is the client size.
        S().originX = std::max(0, (S().desktopW - S().clientW) / 2);
        S().originY = std::max(0, (S().desktopH - S().clientH) / 2);
        S().originSet = true;
    }
    S().shown = true;
}

void DestroyMainWindow() {
    S().windowCreated = false;
    S().shown = false;
}

void SetTopmost(bool topmost) {
    S().topmost = topmost;
}

void Present(const PixelView& frame, Rect dirty) {
    if (frame.width != S().clientW || frame.height != S().clientH) {
        // Laid out anew for other dots per inch: the client area takes the
        // frame's size, its top-left corner stays.
        S().clientW = frame.width;
        S().clientH = frame.height;
        S().presented.assign(static_cast<size_t>(std::max(0, frame.width)) *
                                 static_cast<size_t>(std::max(0, frame.height)),
                             0);
    }
    const Rect r = Intersect(
        dirty, {0, 0, std::min(S().clientW, frame.width), std::min(S().clientH, frame.height)});
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        std::copy_n(frame.data + static_cast<size_t>(y) * frame.stride + r.x, r.w,
                    S().presented.begin() + static_cast<std::ptrdiff_t>(y) * S().clientW + r.x);
    }
    S().pixelsPresented += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
}

SysError CursorPos(int32_t& x, int32_t& y) {
    S().rest.NoteRead(!S().cursorFails, S().cursorX, S().cursorY);
    if (S().cursorFails) return {S().failCode, S().failText};
    x = S().cursorX;
    y = S().cursorY;
    return {};
}

int32_t ScreenWidth() {
    return S().screenWidth;
}
Rect Desktop() {
    return {0, 0, S().desktopW, S().desktopH};
}
int32_t Dpi() {
    return S().dpi;
}
uint32_t SystemColor(SysColor which) {
    return S().colors[static_cast<size_t>(which)];
}

SysError StartTimer(int id, uint32_t intervalMs) {
    if (S().failTimers) return {1, "Keine Zeitgeber mehr verfügbar"};
    S().timers[id] = intervalMs;
    return {};
}

void StopTimer(int id) {
    S().timers.erase(id);
    if (S().rest.Sampler() == id) {
        S().rest.SetSampler(0);
        S().samplerAsleep = false;
    }
}

void SetPointerSampler(int id) {
    S().rest.SetSampler(id);
    S().samplerAsleep = false;
}

void RunLoop() {
    S().quit = false;
    while (!S().quit && S().driver && S().driver()) {
    }
}

void Quit() {
    S().quit = true;
}

void RunErrorBox(const ErrorBoxParams& params) {
    S().boxOpen = true;
    S().boxCaption = params.caption;
    S().boxText = params.text;
    if (S().boxObserver) S().boxObserver(params);
    // The box's own loop: input keeps being processed until OK is pressed.
    const bool wasTopmost = S().topmost;
    S().topmost = false;
    while (S().boxOpen && !S().quit && S().driver && S().driver()) {
    }
    S().boxOpen = false;
    S().topmost = wasTopmost && S().windowCreated;
}

void SetApplicationTitle(const std::string& title) {
    S().appTitle = title;
}

std::string SessionNotice() {
    return S().sessionNotice;
}

}  // namespace platform
}  // namespace ui
