// The pointer sampler's sleep in a Wayland session, where a pointer source
// reads the pointer (pointer_loader.h). A source that the compositor calls
// at every move gives its connection to the loop, which answers each call as
// it comes: the sampler sleeps on it as it does on raw motion on X11. A
// sampler firing that finds the pointer where the previous one found it
// pauses the timer; the first call with another position resumes it on its
// grid. Other sources only answer when asked, and the sampler keeps its
// timer with them.
#include "ui/platform/pointer_loader.h"
#include "ui/platform/x11_internal.h"

namespace ui::platform::x11 {

namespace {

bool SamplerAsleepOnSource() {
    const State& s = S();
    return s.sourceFd >= 0 && s.rest.Sampler() && s.timers.Contains(s.rest.Sampler()) &&
           s.timers.Paused(s.rest.Sampler());
}

void OnSourceReadable() {
    pointer_module::Dispatch();
    if (SamplerAsleepOnSource() && pointer_module::MovedSinceRead()) WakeSampler();
}

}  // namespace

void WatchPointerSource() {
    State& s = S();
    if (!pointer_module::Active()) return;
    s.sourceFd = pointer_module::WatchFd();
    if (s.sourceFd >= 0) posix::WatchFd(s.sourceFd, OnSourceReadable);
}

void UnwatchPointerSource() {
    State& s = S();
    if (s.sourceFd >= 0) posix::UnwatchFd(s.sourceFd);
    s.sourceFd = -1;
}

void SleepOnSource(int id) {
    State& s = S();
    s.timers.Pause(id);
    // A call that came after the handler's read may sit read but unhandled
    // (the source's own calls to the compositor read ahead): handle it, and
    // wake again at once when it moved the pointer. What comes later makes
    // the descriptor readable.
    pointer_module::Dispatch();
    if (pointer_module::MovedSinceRead()) s.timers.Resume(id);
}

int64_t SourceCheckDueNs() {
    return SamplerAsleepOnSource() ? pointer_module::SilentDueNs() : 0;
}

void CheckSourceSilence() {
    const int64_t due = SourceCheckDueNs();
    if (due && NowNs() >= due) WakeSampler();
}

}  // namespace ui::platform::x11
