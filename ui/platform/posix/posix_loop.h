// The loop services every Linux backend shares: repeating timers on a fixed
// grid on the monotonic clock (posix_time.h), and one poll() over the window
// system's connection plus the descriptors the backend watches beside it.
// Not part of the seam: only backend files include it.
//
// What a file of posix/ may include: ui/platform.h, the POSIX and standard
// headers, the files of this folder and ui/latin1.h; no window system's
// header, since every Linux backend and the Wayland pointer module use it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/platform/posix/posix_time.h"

namespace ui::platform::posix {

// Repeating timers. Each runs on the grid of its start: due at start + k *
// interval. A timer that is only a little late keeps the grid; one that
// missed whole periods while the program was busy fires once and starts a
// new grid from then. A paused timer is left out of the firing and of the
// wait until it is resumed, and resumes on its grid so that it fires where
// a timer that never paused would have found what woke it (see Resume).
class TimerSet {
  public:
    TimerSet() = default;  // on the monotonic clock
    // On `clock`, which tells the time in nanoseconds.
    explicit TimerSet(int64_t (*clock)()) : clock_(clock) {}

    // Starts (or restarts) timer `id`; intervals below 10 ms are raised to
    // 10 ms, like the Windows timer's.
    void Start(int id, uint32_t intervalMs);
    void Stop(int id);
    bool Contains(int id) const;
    // Leaves the timer's firings out until Resume.
    void Pause(int id);
    // Lets a paused timer fire again. `sinceNs` is when the thing it waits
    // for happened (0: unknown, taken as now). A timer that never paused
    // fires at each grid point G a little late, and so sees what happened
    // before G plus its lateness. When such a grid point has passed since
    // the pause (the news came after it), the timer fires at once, for G;
    // otherwise at its first grid point after now.
    void Resume(int id, int64_t sinceNs = 0);
    bool Paused(int id) const;
    // The earliest due time of a timer that is not paused; 0 when none is.
    int64_t NextDueNs() const;
    // Calls fire(id) for each timer due now, while keepGoing() holds. A
    // handler may start or stop timers, this one included.
    void FireDue(const std::function<bool()>& keepGoing, const std::function<void(int)>& fire);

  private:
    struct Timer {
        int id;
        int64_t intervalNs;
        int64_t dueNs;
        bool paused;
        int64_t lateNs;  // how late its last firing came
    };
    Timer* Find(int id);
    const Timer* Find(int id) const;
    int64_t (*clock_)() = NowNs;
    std::vector<Timer> timers_;
};

// Milliseconds from now until `dueNs`, rounded up, for poll(); -1 when dueNs
// is 0 (nothing is due).
int TimeoutMs(int64_t dueNs);

// Descriptors beside the window system's connection (the X11 backend
// watches a Wayland pointer source's connection here while the sampler
// sleeps on it): the loop calls onReadable, on the one thread, whenever
// poll() reports it readable or hung up. The handler reads what is there; it may unwatch
// its own descriptor.
void WatchFd(int fd, std::function<void()> onReadable);
void UnwatchFd(int fd);

// Waits until `fd` or a watched descriptor is readable, or `timeoutMs` pass
// (-1: no limit), and runs the handlers of the watched descriptors that are.
// Returns whether `fd` itself is readable (or hung up).
bool Wait(int fd, int timeoutMs);

}  // namespace ui::platform::posix
