// pelvoran-grid-wake PROGRAM [BURSTS]: whether the program's sampler, woken
// from its sleep by motion, samples what a sampler that never slept would.
//
// Runs on the display DISPLAY names (a private Xvfb: with-xvfb). Everything
// is watched from outside, through the RECORD extension, with the server's
// own millisecond stamps: every pointer query the program makes (and the
// position in its reply) and every motion the server processes. The program
// runs unchanged, unaware of the watch.
//
// The program's grid (its 200 ms beat) is read off its awake queries. Each
// burst moves the pointer, after a rest long enough for the sampler to
// sleep, to A just before (or at) a grid point G, then to B and C, 60 and
// 120 ms later, and rests again. A sampler that never sleeps reads at G,
// a little late, so it sees A when the motion's stamp lies before G's
// millisecond, then C at G + 200: the steps P→A→C. A sampler that skipped G
// counts only P→C, far less, since A lies off that line.
//
// Checked: every burst whose motion came before G's millisecond while the
// program slept is sampled at A, and over those bursts the program's count
// (its own arithmetic over the positions it read) equals the never-sleeping
// replay's. Bursts whose motion fell in G's millisecond or later may go
// either way (so may a never-sleeping sampler's, by its lateness): they are
// shown, not checked. Prints a table by the motion's distance from G.
// Exit 0 when every check holds, 1 when one fails, 77 (skipped) when the
// server's clock is not this machine's monotonic clock or RECORD is missing.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "measure/meter_state.h"
#include "measure/odometer.h"

namespace {

constexpr int64_t kPeriodMs = 200;
constexpr int kSkipped = 77;

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void SleepUntilNs(int64_t ns) {
    timespec ts{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

// Sleeps until 3 ms before `ns`, then spins: a sleeper woken on a busy
// machine comes late by more than the milliseconds the bursts aim at.
void WaitUntilNs(int64_t ns) {
    SleepUntilNs(ns - 3000000);
    while (NowNs() < ns) {
    }
}

// Server stamps are 32-bit milliseconds; unwrapped against our clock, which
// the check at start showed to be the server's.
int64_t Unwrap(uint32_t stamp) {
    const int64_t nowMs = NowNs() / 1000000;
    return nowMs - int64_t(uint32_t(uint32_t(nowMs) - stamp));
}

struct Query {
    int64_t ms;
    int x, y;
};
struct Motion {
    int64_t ms;
    int x, y;
};

struct Record {
    std::mutex lock;
    std::vector<Query> queries;  // the program's pointer queries, with their replies' positions
    std::vector<Motion> motions;
    int64_t pendingMs = -1;  // a query seen, its reply not yet
};

int16_t Int16At(const unsigned char* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
uint32_t Card32At(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void OnRecorded(XPointer closure, XRecordInterceptData* d) {
    Record& r = *reinterpret_cast<Record*>(closure);
    if (d->category == XRecordFromClient && d->data_len > 0 && d->data[0] == X_QueryPointer) {
        std::lock_guard<std::mutex> g(r.lock);
        r.pendingMs = Unwrap(uint32_t(d->server_time));
    } else if (d->category == XRecordFromServer && d->data_len * 4 >= 32) {
        const unsigned char* p = d->data;
        std::lock_guard<std::mutex> g(r.lock);
        if (p[0] == X_Reply && r.pendingMs >= 0) {
            r.queries.push_back({r.pendingMs, Int16At(p + 16), Int16At(p + 18)});
            r.pendingMs = -1;
        } else if ((p[0] & 0x7f) == MotionNotify) {
            r.motions.push_back({Unwrap(Card32At(p + 4)), Int16At(p + 20), Int16At(p + 22)});
        }
    }
    XRecordFreeData(d);
}

// The server's time now, from a property change on a window of ours.
bool ServerTimeMatchesOurs(Display* dpy, int64_t& offsetMs) {
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, w, PropertyChangeMask);
    const Atom a = XInternAtom(dpy, "PELVORAN_GRID_WAKE", False);
    const int64_t before = NowNs() / 1000000;
    XChangeProperty(dpy, w, a, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent e;
    XWindowEvent(dpy, w, PropertyChangeMask, &e);
    const int64_t after = NowNs() / 1000000;
    XDestroyWindow(dpy, w);
    const uint32_t stamp = uint32_t(e.xproperty.time);
    // Signed difference of the 32-bit stamps: the server's stamp should lie
    // between our reads before and after (give or take a tick of a coarse clock).
    offsetMs = int32_t(stamp - uint32_t(before));
    return offsetMs >= -5 && offsetMs <= after - before + 5;
}

// A point of the program's grid in server milliseconds: the earliest phase
// among its recent queries (each fires at its grid point or a little later).
bool GridPhase(const std::vector<Query>& q, int64_t& anyGridMs) {
    if (q.size() < 4) return false;
    const size_t from = q.size() > 8 ? q.size() - 8 : 0;
    int64_t best = 0;
    bool have = false;
    const int64_t ref = q[from].ms;
    for (size_t i = from; i < q.size(); ++i) {
        int64_t off = (q[i].ms - ref) % kPeriodMs;
        if (off >= kPeriodMs / 2) off -= kPeriodMs;
        if (off < -kPeriodMs / 2) off += kPeriodMs;
        if (!have || off < best) best = off;
        have = true;
    }
    anyGridMs = ref + best;
    return true;
}

struct Burst {
    int64_t gMs;     // the grid point aimed at
    int64_t leadUs;  // how long before G the first move was meant to come
    int px, py;      // where the pointer rested before
    int ax, ay, bx, by, cx, cy;
    int64_t aMs = 0;  // the server's stamp of the move to A
    bool asleep = false;
    bool sampledA = false;
    std::vector<Query> samples;  // the program's reads from the burst until the next
};

int32_t CountOf(int px, int py, const std::vector<std::pair<int, int>>& points) {
    measure::MeterState m{};
    m.LastX = px;
    m.LastY = py;
    int32_t total = 0;
    for (auto [x, y] : points) total = measure::AddSample(m, x, y);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pelvoran-grid-wake PROGRAM [BURSTS]\n");
        return 2;
    }
    const int bursts = argc > 2 ? std::atoi(argv[2]) : 42;
    Display* ctl = XOpenDisplay(nullptr);
    Display* data = XOpenDisplay(nullptr);
    Display* mover = XOpenDisplay(nullptr);
    if (!ctl || !data || !mover) {
        std::fprintf(stderr, "grid-wake: no display\n");
        return 2;
    }
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(ctl, &major, &minor)) {
        std::printf("grid-wake: the server has no RECORD extension: skipped\n");
        return kSkipped;
    }
    int ev = 0, er = 0;
    if (!XTestQueryExtension(mover, &ev, &er, &major, &minor)) {
        std::fprintf(stderr, "grid-wake: the server has no XTEST extension\n");
        return 2;
    }
    int64_t offsetMs = 0;
    if (!ServerTimeMatchesOurs(ctl, offsetMs)) {
        std::printf(
            "grid-wake: the server's clock is %lld ms off this machine's monotonic clock: "
            "skipped\n",
            (long long)offsetMs);
        return kSkipped;
    }

    // Rest the pointer before the program starts.
    const int homeX = 300, homeY = 300;
    XTestFakeMotionEvent(mover, -1, homeX, homeY, CurrentTime);
    XSync(mover, False);

    // Only clients that connect from now on: the program.
    XRecordClientSpec clients = XRecordFutureClients;
    XRecordRange* range = XRecordAllocRange();
    range->core_requests.first = range->core_requests.last = X_QueryPointer;
    range->core_replies.first = range->core_replies.last = X_QueryPointer;
    range->device_events.first = range->device_events.last = MotionNotify;
    const XRecordContext ctx =
        XRecordCreateContext(ctl, XRecordFromServerTime, &clients, 1, &range, 1);
    XFree(range);
    XSync(ctl, False);
    if (!ctx) {
        std::fprintf(stderr, "grid-wake: no record context\n");
        return 2;
    }
    Record rec;
    std::thread watcher(
        [&] { XRecordEnableContext(data, ctx, OnRecorded, reinterpret_cast<XPointer>(&rec)); });
    // The context is enabled once the data connection has its first reply;
    // a moment is plenty, and a late start only loses the first queries.
    usleep(300000);

    const pid_t child = fork();
    if (child == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }

    // Awake ticks while the pointer moves, for the grid; then the bursts.
    auto snapshot = [&] {
        std::lock_guard<std::mutex> g(rec.lock);
        return rec.queries;
    };
    const int64_t t0 = NowNs();
    while (snapshot().size() < 6) {
        if (NowNs() - t0 > 20000000000LL) {
            std::fprintf(stderr, "grid-wake: the program made no pointer queries in 20 s\n");
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            XRecordDisableContext(ctl, ctx);
            XSync(ctl, False);
            watcher.join();
            return 1;
        }
        static int step = 0;
        ++step;
        XTestFakeMotionEvent(mover, -1, homeX + step % 7, homeY, CurrentTime);
        XSync(mover, False);
        usleep(50000);
    }
    XTestFakeMotionEvent(mover, -1, homeX, homeY, CurrentTime);
    XSync(mover, False);

    // Leads before G, in microseconds: as the motion was first found to
    // slip past the grid (4 ms before G to just after it).
    const int64_t leadsUs[] = {4000, 3000, 2000, 1000, 500, 0, -500};
    const int corners[4][2] = {{300, 300}, {300, 500}, {500, 500}, {500, 300}};
    std::vector<Burst> all;
    int px = homeX, py = homeY, corner = 0;
    int64_t gMs = 0;
    if (!GridPhase(snapshot(), gMs)) return 1;
    int64_t lastG = 0;
    // At least `bursts`, and more (up to three times as many) until a dozen
    // first moves came before their grid point: a busy machine delays some.
    int before = 0;
    for (int i = 0; i < bursts || (before < 12 && i < 3 * bursts); ++i) {
        int64_t anyG = 0;
        GridPhase(snapshot(), anyG);  // follows a grid the program may have restarted
        // The first grid point at least 700 ms ahead: two firings after the
        // last burst's C find the pointer resting, and the sampler sleeps.
        const int64_t earliest = std::max(NowNs() / 1000000 + 700, lastG + 800);
        gMs = anyG + ((earliest - anyG + kPeriodMs - 1) / kPeriodMs) * kPeriodMs;
        Burst b{};
        b.gMs = gMs;
        b.leadUs = leadsUs[i % (sizeof leadsUs / sizeof leadsUs[0])];
        b.px = px;
        b.py = py;
        // A leaves the line from P to C: P→A→C is far longer than P→C.
        const int* a = corners[(corner + 1) % 4];
        const int* c = corners[(corner + 2) % 4];
        b.ax = a[0];
        b.ay = a[1];
        b.bx = (a[0] + c[0]) / 2 + 7;
        b.by = (a[1] + c[1]) / 2 + 3;
        b.cx = c[0];
        b.cy = c[1];
        const int64_t aNs = gMs * 1000000 - b.leadUs * 1000;
        WaitUntilNs(aNs);
        XTestFakeMotionEvent(mover, -1, b.ax, b.ay, CurrentTime);
        XFlush(mover);
        SleepUntilNs(aNs + 60000000);
        XTestFakeMotionEvent(mover, -1, b.bx, b.by, CurrentTime);
        XFlush(mover);
        SleepUntilNs(aNs + 120000000);
        XTestFakeMotionEvent(mover, -1, b.cx, b.cy, CurrentTime);
        XSync(mover, False);
        {
            std::lock_guard<std::mutex> g(rec.lock);
            for (const Motion& m : rec.motions)
                if (m.ms >= gMs - 300 && m.x == b.ax && m.y == b.ay) {
                    if (m.ms < gMs) ++before;
                    break;
                }
        }
        all.push_back(b);
        px = b.cx;
        py = b.cy;
        corner = (corner + 2) % 4;
        lastG = gMs;
    }
    usleep(900000);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XRecordDisableContext(ctl, ctx);
    XSync(ctl, False);
    watcher.join();
    XRecordFreeContext(ctl, ctx);

    std::vector<Query> queries;
    std::vector<Motion> motions;
    {
        std::lock_guard<std::mutex> g(rec.lock);
        queries = rec.queries;
        motions = rec.motions;
    }

    // Each burst: the stamp of its move to A, whether the program slept
    // before it, and the program's reads from then until the next burst.
    for (size_t i = 0; i < all.size(); ++i) {
        Burst& b = all[i];
        const int64_t windowStart = b.gMs - 300;
        for (const Motion& m : motions)
            if (m.ms >= windowStart && m.x == b.ax && m.y == b.ay) {
                b.aMs = m.ms;
                break;
            }
        const int64_t end = i + 1 < all.size() ? all[i + 1].gMs - 100 : INT64_MAX;
        b.asleep = b.aMs > 0;
        for (const Query& q : queries) {
            if (q.ms > b.aMs - 300 && q.ms < b.aMs) b.asleep = false;
            if (q.ms >= b.aMs && q.ms < end) b.samples.push_back(q);
        }
        for (const Query& q : b.samples)
            if (q.x == b.ax && q.y == b.ay) b.sampledA = true;
    }

    // The table, by the move's stamp against G's millisecond.
    struct Row {
        int sampled = 0, skipped = 0;
    };
    std::map<int64_t, Row> rows;  // G - stamp in ms (negative: after G)
    int awake = 0, failures = 0;
    int32_t programTotal = 0, replayTotal = 0;
    for (const Burst& b : all) {
        if (!b.asleep) {
            ++awake;
            continue;
        }
        const int64_t before = b.gMs - b.aMs;
        Row& r = rows[before];
        (b.sampledA ? r.sampled : r.skipped)++;
        if (before < 1) continue;
        // The never-sleeping replay: A at G, C at G + 200, nothing else.
        std::vector<std::pair<int, int>> programPoints;
        for (const Query& q : b.samples) programPoints.push_back({q.x, q.y});
        const int32_t program = CountOf(b.px, b.py, programPoints);
        const int32_t replay = CountOf(b.px, b.py, {{b.ax, b.ay}, {b.cx, b.cy}});
        programTotal += program;
        replayTotal += replay;
        if (!b.sampledA || program != replay) {
            ++failures;
            std::printf("FAIL: motion %lld ms before G=%lld: ", (long long)before,
                        (long long)b.gMs);
            std::printf("A=(%d,%d) %s; the program read", b.ax, b.ay,
                        b.sampledA ? "sampled" : "skipped");
            for (const Query& q : b.samples)
                std::printf(" (%d,%d)@G%+lld", q.x, q.y, (long long)(q.ms - b.gMs));
            std::printf(": %d px against the replay's %d\n", program, replay);
        }
    }
    std::printf("| First move (server ms before G) | G sampled | G skipped |\n|---|---|---|\n");
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        std::printf("| %lld | %d | %d |\n", (long long)it->first, it->second.sampled,
                    it->second.skipped);
    std::printf("bursts: %zu, the program awake at %d of them\n", all.size(), awake);
    std::printf(
        "counts over the bursts that moved before G: program %d px, never-sleeping "
        "replay %d px\n",
        programTotal, replayTotal);
    // The program must have slept before most bursts, or the wake went untested.
    if (awake * 2 > int(all.size())) {
        std::printf("FAIL: the program was awake before %d of %zu bursts\n", awake, all.size());
        ++failures;
    }
    int checked = 0;
    for (auto& [before, r] : rows)
        if (before >= 1) checked += r.sampled + r.skipped;
    if (checked == 0) {
        std::printf("FAIL: no burst moved before its grid point while the program slept\n");
        ++failures;
    }
    std::printf("%s\n", failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}
