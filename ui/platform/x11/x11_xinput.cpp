// The pointer sampler's sleep on X11. When a firing of the sampler finds the
// pointer where the previous one found it, the sampler's timer pauses and
// raw motion (XInput 2) is selected on the root for every master device. The
// first raw event deselects it again, so a fast mouse costs no more than an
// awake sampler, and resumes the timer on its grid: at once when the motion,
// by the event's server time, came before a grid point that passed before
// the event was handled, so that the samples are those of a sampler that
// never slept. Raw events come from
// devices only: a warp by another client while every device rests is seen
// at the next device motion, as one straight step.
#include <X11/extensions/XInput2.h>

#include "ui/platform/x11/x11_internal.h"

namespace ui::platform::x11 {

namespace {

void SelectRawMotion(bool on) {
    State& s = S();
    if (s.rawSelected == on) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(s.dpy, s.root, &mask, 1);
    s.rawSelected = on;
}

// Pauses the sampler while the pointer stays where its last firing found it.
void Sleep(int id) {
    State& s = S();
    SelectRawMotion(true);
    // A motion after the handler's read but before the selection made no
    // event for us: read once more. The reply also proves that the server
    // has the selection, so every motion from here on wakes the sampler.
    int32_t x = 0, y = 0;
    if (!QueryPointer(x, y) || !s.rest.At(x, y)) {
        SelectRawMotion(false);
        return;
    }
    s.timers.Pause(id);
}

}  // namespace

void InitRawMotion() {
    State& s = S();
    int event = 0, error = 0;
    if (!XQueryExtension(s.dpy, "XInputExtension", &s.xiOpcode, &event, &error)) {
        s.xiOpcode = 0;
        return;
    }
    // 2.1 delivers raw events while another client holds a grab.
    int major = 2, minor = 2;
    if (XIQueryVersion(s.dpy, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1))
        s.xiOpcode = 0;
}

void FireTimer(int id) {
    State& s = S();
    s.rest.BeginFiring(id);
    s.sink->TimerFired(id);
    const bool resting = s.rest.EndFiring();
    if (!resting || !s.timers.Contains(id) || s.timers.Paused(id)) return;
    if (s.sourceFd >= 0)
        SleepOnSource(id);
    else if (s.xiOpcode)
        Sleep(id);
}

namespace {

// When the motion happened on our clock, from the event's server time; 0
// where that cannot be told.
// NOTE: an X server on this machine stamps its events with the monotonic
// clock's milliseconds (truncated, 32 bits), the clock our timers run on. A
// stamp that is not within the last second of ours comes from a server on
// another clock (a remote display): its motion is taken as now.
int64_t MotionNs(Time serverMs) {
    const int64_t now = NowNs();
    const int64_t nowMs = now / 1000000;
    const uint32_t ago = uint32_t(nowMs) - uint32_t(serverMs);
    return ago < 1000 ? (nowMs - ago) * 1000000 : 0;
}

}  // namespace

void HandleRawEvent(XEvent& e) {
    State& s = S();
    if (!s.xiOpcode || e.xcookie.extension != s.xiOpcode || e.xcookie.evtype != XI_RawMotion)
        return;
    int64_t movedNs = 0;
    if (XGetEventData(s.dpy, &e.xcookie)) {
        movedNs = MotionNs(static_cast<const XIRawEvent*>(e.xcookie.data)->time);
        XFreeEventData(s.dpy, &e.xcookie);
    }
    WakeSampler(movedNs);
}

void WakeSampler(int64_t movedNs) {
    State& s = S();
    SelectRawMotion(false);
    UnwatchPointerSource();
    if (s.rest.Sampler()) s.timers.Resume(s.rest.Sampler(), movedNs);
}

void ForgetSampler(int id) {
    State& s = S();
    if (s.rest.Sampler() != id) return;
    SelectRawMotion(false);
    UnwatchPointerSource();
    s.rest.SetSampler(0);
}

}  // namespace ui::platform::x11

namespace ui::platform {

void SetPointerSampler(int id) {
    x11::S().rest.SetSampler(id);
}

}  // namespace ui::platform
