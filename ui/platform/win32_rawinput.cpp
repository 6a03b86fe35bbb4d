// The pointer sampler's sleep on Windows. When a firing of the sampler finds
// the cursor where the previous one found it, the application window asks
// for the mouse's raw input, also while another program has the focus
// (RIDEV_INPUTSINK), and the sampler's timer is killed. The first raw input,
// a motion or a button anywhere, gives the raw input up again, so a fast
// mouse costs no more than an awake sampler, and sets the timer to fire at
// the next point of its grid (due times counted from its start), after
// which it runs at its interval again. Raw input comes from devices only: a
// cursor moved by another program (SetCursorPos) while every device rests
// is seen at the next device motion, as one straight step.
#include "ui/platform/win32_rawinput.h"

#include "ui/platform/pointer_rest.h"
#include "ui/platform/win32_internal.h"

namespace ui::platform::win32 {

namespace {

struct Sampler {
    PointerRest rest;
    uint32_t intervalMs = 0;
    LONGLONG startTicks = 0;  // QueryPerformanceCounter at its start
    bool asleep = false;
    bool regridded = false;  // set to its next grid point, not yet back to the interval
    bool rawRegistered = false;
    int pendingId = 0;  // the timer last started while there was no sampler
};

Sampler& Z() {
    static Sampler z;
    return z;
}

LONGLONG Ticks() {
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

bool RegisterRawMouse(bool on) {
    Sampler& z = Z();
    if (z.rawRegistered == on) return true;
    RAWINPUTDEVICE mouse{};
    mouse.usUsagePage = 0x01;  // generic desktop controls
    mouse.usUsage = 0x02;      // mouse
    mouse.dwFlags = on ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    mouse.hwndTarget = on ? S().app : nullptr;
    if (!RegisterRawInputDevices(&mouse, 1, sizeof mouse)) return false;
    z.rawRegistered = on;
    return true;
}

// Kills the sampler's timer while the cursor stays where its last firing
// found it.
void Sleep(int id) {
    Sampler& z = Z();
    if (!RegisterRawMouse(true)) return;  // no raw input: the timer runs on
    // A motion after the handler's read but before the registration made no
    // raw input for us: read once more.
    POINT p{};
    if (!GetCursorPos(&p) || !z.rest.At(p.x, p.y)) {
        RegisterRawMouse(false);
        return;
    }
    KillTimer(S().app, static_cast<UINT_PTR>(id));
    z.asleep = true;
}

}  // namespace

void FireTimer(int id) {
    State& s = S();
    Sampler& z = Z();
    if (z.regridded && id == z.rest.Sampler()) {
        // Back on the grid: from here on the timer's own interval.
        z.regridded = false;
        SetTimer(s.app, static_cast<UINT_PTR>(id), z.intervalMs, nullptr);
    }
    z.rest.BeginFiring(id);
    s.sink->TimerFired(id);
    if (z.rest.EndFiring() && !z.asleep && id == z.rest.Sampler()) Sleep(id);
}

void RawInput() {
    Sampler& z = Z();
    RegisterRawMouse(false);
    if (!z.asleep) return;
    z.asleep = false;
    LARGE_INTEGER freq{};
    QueryPerformanceFrequency(&freq);
    const LONGLONG period = freq.QuadPart * z.intervalMs / 1000;
    const LONGLONG intoPeriod = period > 0 ? (Ticks() - z.startTicks) % period : 0;
    const LONGLONG leftMs = (period - intoPeriod) * 1000 / freq.QuadPart;
    z.regridded = true;
    SetTimer(S().app, static_cast<UINT_PTR>(z.rest.Sampler()), UINT(leftMs), nullptr);
}

void NoteCursorRead(bool ok, int32_t x, int32_t y) {
    Z().rest.NoteRead(ok, x, y);
}

void TimerStarted(int id, uint32_t intervalMs) {
    Sampler& z = Z();
    if (z.rest.Sampler() != id && z.rest.Sampler() != 0) return;
    RegisterRawMouse(false);
    z.intervalMs = intervalMs;
    z.startTicks = Ticks();
    z.asleep = false;
    z.regridded = false;
    if (z.rest.Sampler() == 0) z.pendingId = id;
}

void ForgetSampler(int id) {
    Sampler& z = Z();
    if (z.rest.Sampler() != id) return;
    RegisterRawMouse(false);
    z = Sampler{};
}

}  // namespace ui::platform::win32

namespace ui::platform {

// The timer was started just before (TimerStarted noted its interval and
// the start of its grid).
void SetPointerSampler(int id) {
    win32::Sampler& z = win32::Z();
    if (z.pendingId != id) return;  // not started: nothing to let sleep
    z.rest.SetSampler(id);
}

}  // namespace ui::platform
