#include "ui/platform/posix/posix_loop.h"

#include <poll.h>

#include <algorithm>

namespace ui::platform::posix {

TimerSet::Timer* TimerSet::Find(int id) {
    for (Timer& t : timers_)
        if (t.id == id) return &t;
    return nullptr;
}

const TimerSet::Timer* TimerSet::Find(int id) const {
    for (const Timer& t : timers_)
        if (t.id == id) return &t;
    return nullptr;
}

void TimerSet::Start(int id, uint32_t intervalMs) {
    const int64_t interval = int64_t(std::max<uint32_t>(intervalMs, 10)) * 1000000;
    const Timer fresh{id, interval, clock_() + interval, false, 0};
    if (Timer* t = Find(id))
        *t = fresh;
    else
        timers_.push_back(fresh);
}

void TimerSet::Stop(int id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool TimerSet::Contains(int id) const {
    return Find(id) != nullptr;
}

void TimerSet::Pause(int id) {
    if (Timer* t = Find(id)) t->paused = true;
}

void TimerSet::Resume(int id, int64_t sinceNs) {
    Timer* t = Find(id);
    if (!t || !t->paused) return;
    t->paused = false;
    const int64_t now = clock_();
    if (t->dueNs > now) return;  // no grid point passed while it slept
    // The last grid point not after now; it has not fired.
    const int64_t last = t->dueNs + (now - t->dueNs) / t->intervalNs * t->intervalNs;
    if (!sinceNs || sinceNs > now) sinceNs = now;
    t->dueNs = sinceNs <= last + t->lateNs ? last : last + t->intervalNs;
}

bool TimerSet::Paused(int id) const {
    const Timer* t = Find(id);
    return t && t->paused;
}

int64_t TimerSet::NextDueNs() const {
    int64_t next = 0;
    for (const Timer& t : timers_)
        if (!t.paused && (!next || t.dueNs < next)) next = t.dueNs;
    return next;
}

void TimerSet::FireDue(const std::function<bool()>& keepGoing,
                       const std::function<void(int)>& fire) {
    const int64_t now = clock_();
    std::vector<int> due;
    for (const Timer& t : timers_)
        if (!t.paused && t.dueNs <= now) due.push_back(t.id);
    for (int id : due) {
        if (!keepGoing()) return;
        Timer* t = Find(id);  // an earlier handler may have stopped or paused it
        if (!t || t->paused || t->dueNs > now) continue;
        t->lateNs = now - t->dueNs;
        t->dueNs += t->intervalNs;
        if (t->dueNs <= now) {
            t->dueNs = now + t->intervalNs;
            t->lateNs = 0;  // on time on its new grid
        }
        fire(id);
    }
}

int TimeoutMs(int64_t dueNs) {
    if (!dueNs) return -1;
    const int64_t wait = dueNs - NowNs();
    if (wait <= 0) return 0;
    return int((wait + 999999) / 1000000);
}

namespace {

struct Watch {
    int fd;
    std::function<void()> onReadable;
};

std::vector<Watch>& Watches() {
    static std::vector<Watch> watches;
    return watches;
}

}  // namespace

void WatchFd(int fd, std::function<void()> onReadable) {
    UnwatchFd(fd);
    Watches().push_back({fd, std::move(onReadable)});
}

void UnwatchFd(int fd) {
    std::erase_if(Watches(), [fd](const Watch& w) { return w.fd == fd; });
}

bool Wait(int fd, int timeoutMs) {
    std::vector<pollfd> fds{{fd, POLLIN, 0}};
    for (const Watch& w : Watches()) fds.push_back({w.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
    for (size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        // A handler may change the watches: look the descriptor up afresh.
        for (const Watch& w : Watches()) {
            if (w.fd != fds[i].fd) continue;
            const std::function<void()> handler = w.onReadable;
            handler();
            break;
        }
    }
    return fds[0].revents != 0;
}

}  // namespace ui::platform::posix
