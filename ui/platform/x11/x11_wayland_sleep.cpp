// The pointer sampler's sleep in a Wayland session, where a pointer source
// reads the pointer (the module's calls). A source that the compositor calls
// at every move lets the sampler sleep as raw motion does on X11: a sampler
// firing that finds the pointer where the previous one found it pauses the
// timer, and the loop watches the source's connection and answers each call
// as it comes. The first call with another position stops the watch, so a
// moving pointer costs no more than the ticks, and resumes the timer on its
// grid. Other sources only answer when asked; the sampler keeps its timer
// with them.
#include "ui/platform/x11/x11_internal.h"

namespace ui::platform::x11 {

namespace {

bool SamplerAsleepOnSource() {
    const State& s = S();
    return s.sourceWatched && s.rest.Sampler() && s.timers.Contains(s.rest.Sampler()) &&
           s.timers.Paused(s.rest.Sampler());
}

// A broken connection wakes the sampler too: its reads then report the
// source's failure, and the descriptor, readable for good, is not watched.
void OnSourceReadable() {
    const pointer::ModuleApi& source = *S().pointerModule;
    if (!source.dispatch())
        WakeSampler();
    else if (source.moved_since_read())
        WakeSampler(source.moved_ns());
}

void Watch(bool on) {
    State& s = S();
    if (s.sourceWatched == on) return;
    if (on) {
        s.pointerModule->listen(true);
        posix::WatchFd(s.sourceFd, OnSourceReadable);
    } else {
        posix::UnwatchFd(s.sourceFd);
        s.pointerModule->listen(false);
    }
    s.sourceWatched = on;
}

}  // namespace

const pointer::ModuleApi* PointerSource() {
    const pointer::ModuleApi* module = S().pointerModule;
    return module && module->active() ? module : nullptr;
}

void FindPointerSourceFd() {
    const pointer::ModuleApi* source = PointerSource();
    S().sourceFd = source ? source->motion_fd() : -1;
}

void UnwatchPointerSource() {
    if (S().sourceFd >= 0) Watch(false);
}

void SleepOnSource(int id) {
    State& s = S();
    s.timers.Pause(id);
    Watch(true);
    // A call that came after the handler's read may sit read but unhandled
    // (the source's own calls to the compositor read ahead): handle it, and
    // wake again at once when it moved the pointer. What comes later makes
    // the descriptor readable.
    OnSourceReadable();
}

int64_t SourceCheckDueNs() {
    return SamplerAsleepOnSource() ? S().pointerModule->silent_due_ns() : 0;
}

void CheckSourceSilence() {
    const int64_t due = SourceCheckDueNs();
    if (due && NowNs() >= due) WakeSampler();
}

}  // namespace ui::platform::x11
