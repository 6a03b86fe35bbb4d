// Player: starting the program, its window's built-in checks, stacking, the
// error box, closing, and what it opened.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "tests/e2e/driver/child.h"
#include "tests/e2e/driver/player.h"

namespace {

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}
std::string At(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

bool OnPath(const char* tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool Player::Start() {
    if (simLines_.empty() || simLines_.back().rfind("cursor", 0) != 0) {
        // A defined pointer position at start-up, the same for the runner.
        int x = cursorX_, y = cursorY_;
        MoveLogical(ToLogical(cursorX_), ToLogical(cursorY_), x, y);
        simLines_.push_back("cursor " + std::to_string(x) + " " + std::to_string(y));
    }
    simLines_.push_back("start");

    std::vector<std::string> argv;
    if (opt_.wine) {
        argv = {opt_.wineRun, opt_.program};
    } else if (!opt_.straceLog.empty()) {
        argv = {"strace", "-f",           "-e",        "trace=open,openat,creat",
                "-o",     opt_.straceLog, opt_.program};
    } else {
        argv = {opt_.program};
    }
    const int64_t started = NowMs();
    child_ = Spawn(argv);
    if (child_ < 0) return Error("cannot start " + argv[0]);

    // A loaded machine can be slow to map the first window; the deadline only
    // matters when something is wrong, so it is generous.
    const int64_t deadline = started + 60000;
    int code = 0;
    while (!(win_ = x_.FindWindow(child_, opt_.caption))) {
        if (WaitExit(child_, 0, code)) {
            exited_ = true;
            return Error("the program ended (exit code " + std::to_string(code) +
                         ") without showing a window captioned \"" + opt_.caption + "\"");
        }
        if (NowMs() >= deadline) return Error("no window captioned \"" + opt_.caption + "\"");
        SleepMs(10);
    }
    Check(true, "window captioned \"" + opt_.caption + "\" shown after " +
                    std::to_string(NowMs() - started) + " ms (" +
                    (x_.HasWindowManager() ? "with" : "without") + " a window manager)");
    // Let the program's own timer tick at least once, like the runner's tick.
    Hold();
    simLines_.push_back("tick");
    // Where it is once the window manager has framed it: the program
    // corrects its first placement by the real frame once that has settled
    // (and once more where the manager read the first move otherwise).
    std::string seen;
    for (const int64_t until = NowMs() + opt_.deadlineMs; !opt_.wine && !Centred(seen);) {
        if (NowMs() >= until) break;
        SleepMs(20);
    }
    offersAbove_ = !x_.HasWindowManager() || x_.ManagerOffersAbove();
    int w = 0, h = 0;
    x_.Geometry(win_, originX_, originY_, w, h);
    clientW_ = w;
    clientH_ = h;
    if (opt_.wine && !FindWineClient()) return false;
    StartChecks();
    return CompareWithSim("start-up frame", "");
}

// Wine draws its own caption inside the X window: find the client area by
// matching the headless start-up frame at small offsets.
bool Player::FindWineClient() {
    int wx = 0, wy = 0, ww = 0, wh = 0;
    x_.Geometry(win_, wx, wy, ww, wh);
    originX_ = wx + 3;  // the usual place; the match below decides
    originY_ = wy + 19;
    Image expected;
    std::string dump;
    if (!RenderSim(expected, dump)) return false;
    clientW_ = expected.width;
    clientH_ = expected.height;
    const int64_t deadline = NowMs() + opt_.deadlineMs;
    while (NowMs() < deadline) {
        // Wine resizes its X window a moment after the program resized its
        // window (a change of scale): measured afresh each time.
        x_.Geometry(win_, wx, wy, ww, wh);
        const Image whole = x_.GrabWindow(win_, 0, 0, ww, wh);
        // First where a frame as wide on the left, the right and the bottom
        // puts it (the caption grows with the dots per inch), then nearby.
        const int side = (whole.width - expected.width) / 2;
        std::vector<std::pair<int, int>> places = {{side, whole.height - expected.height - side}};
        for (int dy = 0; dy <= 40; ++dy) {
            for (int dx = 0; dx <= 12; ++dx) places.emplace_back(dx, dy);
        }
        for (const auto& [dx, dy] : places) {
            if (dx < 0 || dy < 0 || dx + expected.width > whole.width ||
                dy + expected.height > whole.height)
                continue;
            const Difference d =
                Compare(expected, Crop(whole, dx, dy, expected.width, expected.height));
            if (d.sameSize && d.count == 0) {
                offsetX_ = dx;
                offsetY_ = dy;
                originX_ = wx + dx;
                originY_ = wy + dy;
                Check(true, "client area found at +" + At(dx, dy) + " inside Wine's window " +
                                Size(ww, wh));
                return true;
            }
        }
        SleepMs(50);
    }
    const std::string base = opt_.outDir + "/mismatch-line" + std::to_string(line_);
    WritePng(base + "-window.png", x_.GrabWindow(win_, 0, 0, ww, wh));
    WritePng(base + "-expected.png", expected);
    return Error("the headless frame appears nowhere inside the window; pictures: " + base +
                 "-{window,expected}.png");
}

bool Player::WineDpiChange(int dpi, int dx, int dy) {
    const char* desk = std::getenv("PELVORAN_WINE_DESK");
    if (!desk || !*desk) return Error("dpi after start needs PELVORAN_WINE_DESK (wine-desk.exe)");
    int x = 0, y = 0, w = 0, h = 0;
    x_.Geometry(win_, x, y, w, h);
    const int frameW = w - clientW_, frameH = h - clientH_;  // what Wine draws around it
    const RunResult r = RunCapture(
        {opt_.wineRun, desk, "dpi", std::to_string(dpi), std::to_string(dx), std::to_string(dy)},
        "");
    std::printf("%s", r.out.c_str());
    if (!r.started || r.exitCode != 0)
        return Error("wine-desk.exe dpi " + std::to_string(dpi) + " failed");
    simLines_.push_back("dpi " + std::to_string(dpi));
    wineDpi_ = dpi;
    int nx = 0, ny = 0;
    // Wine moves its X window a moment after the program moved its window.
    for (const int64_t until = NowMs() + opt_.deadlineMs; NowMs() < until; SleepMs(50)) {
        x_.Geometry(win_, nx, ny, w, h);
        if (nx == x + dx && ny == y + dy) break;
    }
    if (!FindWineClient()) return false;
    x_.Geometry(win_, nx, ny, w, h);
    Check(w - frameW == clientW_ && h - frameH == clientH_,
          "the client area is exactly the layout's " + Size(clientW_, clientH_) + ": window " +
              Size(w, h));
    Check(nx == x + dx && ny == y + dy, "at the suggested place after the change: " + At(nx, ny) +
                                            ", suggested " + At(x + dx, y + dy));
    return true;
}

void Player::StartChecks() {
    Image expected;
    std::string dump;
    if (!opt_.wine && RenderSim(expected, dump)) {
        Check(expected.width == clientW_ && expected.height == clientH_,
              "client area " + Size(clientW_, clientH_) +
                  " (layout: " + Size(expected.width, expected.height) + ")");
    }
    if ((opt_.wine ? wineDpi_ : x_.Dpi()) == 96)
        Check(clientW_ == 255 && clientH_ == 73,
              "client area is 255x73 at 96 dots per inch: " + Size(clientW_, clientH_));

    std::string seen;
    const bool centred = Centred(seen);
    Check(centred, "centred on the desktop: " + seen);
    if (offersAbove_)
        Check(x_.HasState(win_, "_NET_WM_STATE_ABOVE"), "_NET_WM_STATE_ABOVE set at start-up");
    else
        std::printf("note: the window manager offers no _NET_WM_STATE_ABOVE\n");
    if (opt_.wine) return;

    Check(x_.ClassHint(win_) == "HLV_Pelvoran,HLV_Pelvoran",
          "WM_CLASS is HLV_Pelvoran,HLV_Pelvoran: " + x_.ClassHint(win_));
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    const bool fixed = x_.SizeHints(win_, minW, minH, maxW, maxH) && minW == maxW && minH == maxH &&
                       minW == clientW_ && minH == clientH_;
    Check(fixed,
          "not resizable: minimum size " + Size(minW, minH) + " = maximum " + Size(maxW, maxH));
    const std::vector<long> icon = x_.Cardinals(win_, "_NET_WM_ICON");
    Check(icon.size() > 2 && long(icon.size()) >= 2 + icon[0] * icon[1],
          "_NET_WM_ICON carries an image" +
              (icon.size() > 2 ? " (first " + Size(int(icon[0]), int(icon[1])) + ")" : ""));
    const std::vector<Atom> actions = x_.Atoms(win_, "_NET_WM_ALLOWED_ACTIONS");
    if (!actions.empty()) {
        auto allowed = [&](const char* a) {
            return std::find(actions.begin(), actions.end(), x_.Intern(a)) != actions.end();
        };
        // Minimising is the window manager's choice for a utility window
        // (openbox offers it, whatever the Motif hints say).
        Check(allowed("_NET_WM_ACTION_CLOSE") && !allowed("_NET_WM_ACTION_RESIZE") &&
                  !allowed("_NET_WM_ACTION_MAXIMIZE_HORZ") &&
                  !allowed("_NET_WM_ACTION_MAXIMIZE_VERT"),
              "the window manager allows closing, not resizing or maximising");
    }
}

bool Player::Centred(std::string& seen) {
    // The outer window: the X window plus any frame the window manager adds.
    int x = 0, y = 0, w = 0, h = 0;
    x_.Geometry(win_, x, y, w, h);
    const Frame f = x_.FrameExtents(win_);
    const int outerX = x - f.left, outerY = y - f.top;
    const int outerW = w + f.left + f.right, outerH = h + f.top + f.bottom;
    // Windows measures the desktop from the primary monitor's origin; X
    // from the root's.
    const int fromX = opt_.wine ? primaryX_ : 0, fromY = opt_.wine ? primaryY_ : 0;
    // NOTE: sway centres a floating window on the output it opens on (the
    // first one here), whatever place the window asks for; its sessions set
    // PELVORAN_E2E_CENTRE=output.
    const char* centre = std::getenv("PELVORAN_E2E_CENTRE");
    const int output = centre && std::string(centre) == "output" ? x_.PrimaryMonitorWidth() : 0;
    int wantX = fromX + std::max(0, ((output > 0 ? output : x_.RootWidth()) - outerW) / 2);
    int wantY = fromY + std::max(0, (x_.RootHeight() - outerH) / 2);
    if (opt_.wine) {
        // The Windows program keeps that place inside the monitor holding the
        // window's centre, or the nearest one, where monitors leave parts of
        // the desktop's rectangle empty (their work areas are whole here: no
        // panels).
        std::vector<MonitorRect> monitors = monitors_;
        if (monitors.empty()) monitors.push_back({0, 0, x_.RootWidth(), x_.RootHeight()});
        const int cx = wantX + outerW / 2, cy = wantY + outerH / 2;
        auto distance = [&](const MonitorRect& m) {
            const long dx = cx < m.x ? m.x - cx : cx >= m.x + m.w ? cx - (m.x + m.w - 1) : 0;
            const long dy = cy < m.y ? m.y - cy : cy >= m.y + m.h ? cy - (m.y + m.h - 1) : 0;
            return dx * dx + dy * dy;
        };
        const MonitorRect m = *std::min_element(
            monitors.begin(), monitors.end(),
            [&](const MonitorRect& a, const MonitorRect& b) { return distance(a) < distance(b); });
        wantX = std::max(m.x, std::min(wantX, m.x + m.w - outerW));
        wantY = std::max(m.y, std::min(wantY, m.y + m.h - outerH));
    }
    seen = "outer " + Size(outerW, outerH) + " at " + At(outerX, outerY) + ", expected " +
           At(wantX, wantY);
    return outerX == wantX && outerY == wantY;
}

// Where the window manager offers no _NET_WM_STATE_ABOVE (i3,
// herbstluftwm), it keeps a floating window above normal ones whatever the
// pin says, and the state stays absent: that is what is expected there.
bool Player::ExpectAbove(bool above) {
    if (!offersAbove_) above = true;
    int x = 0, y = 0, w = 0, h = 0;
    x_.Geometry(win_, x, y, w, h);
    const Window cover = x_.CreateCover(x - 20, y - 40, w + 40, h + 60);
    const int64_t deadline = NowMs() + opt_.deadlineMs;
    bool ok = false;
    std::string seen;
    while (!ok && NowMs() < deadline) {
        // The server's order of the frames is what shows; not every window
        // manager keeps _NET_CLIENT_LIST_STACKING in that order.
        const int isAbove = x_.StackedAbove(win_, cover);
        if (isAbove >= 0) {
            const bool state = x_.HasState(win_, "_NET_WM_STATE_ABOVE");
            seen = std::string(isAbove ? "above" : "below") + " a raised normal window, " +
                   (state ? "with" : "without") + " _NET_WM_STATE_ABOVE";
            ok = bool(isAbove) == above && state == (above && offersAbove_);
        }
        if (!ok) SleepMs(20);
    }
    x_.DestroyCover(cover);
    Check(ok, std::string("expected ") + (above ? "above" : "below") + " a raised normal window" +
                  (offersAbove_ ? "" : " (no _NET_WM_STATE_ABOVE: it floats)") + ": " +
                  (seen.empty() ? "not on the screen" : seen));
    SleepMs(50);  // let the uncovered window repaint
    return true;
}

// The state switched from outside, as a pager or the window manager's own
// menu switches it: the window manager must show the new state, and the
// program must follow it (the next dump compares the pin with the headless
// runner's, told the same).
bool Player::WindowManagerAbove(bool above) {
    x_.RequestAbove(win_, above);
    if (!offersAbove_) {
        // A manager without the state ignores the request: the program
        // sees no change, and its pin must stay as it was.
        Hold();
        Check(!x_.HasState(win_, "_NET_WM_STATE_ABOVE"),
              "the window manager, which offers no _NET_WM_STATE_ABOVE, ignored a pager's "
              "request to " +
                  std::string(above ? "add" : "remove") + " it");
        simLines_.push_back("tick");
        return true;
    }
    const int64_t deadline = NowMs() + opt_.deadlineMs;
    bool shown = false;
    while (!(shown = x_.HasState(win_, "_NET_WM_STATE_ABOVE") == above) && NowMs() < deadline)
        SleepMs(20);
    Check(shown, std::string("the window manager ") + (above ? "added" : "removed") +
                     " _NET_WM_STATE_ABOVE at a pager's request");
    Hold();
    simLines_.push_back(std::string("wm-above ") + (above ? "yes" : "no"));
    simLines_.push_back("tick");
    return true;
}

// The window manager framed the window: it sits inside a frame window of
// its own, whose extents leave room for a caption above the client area.
bool Player::ExpectFrame() {
    const Frame f = x_.FrameExtents(win_);
    int x = 0, y = 0, w = 0, h = 0, fx = 0, fy = 0, fw = 0, fh = 0;
    const Window frame = x_.TopLevelOf(win_);
    const bool framed = frame && frame != win_ && x_.Geometry(win_, x, y, w, h) &&
                        x_.Geometry(frame, fx, fy, fw, fh) && fy + 10 <= y;
    Check(framed && f.top >= 10, "framed with a caption: frame " + Size(fw, fh) + " at " +
                                     At(fx, fy) + " around " + Size(w, h) + " at " + At(x, y) +
                                     ", extents " + std::to_string(f.left) + "," +
                                     std::to_string(f.right) + "," + std::to_string(f.top) + "," +
                                     std::to_string(f.bottom));
    return true;
}

// The window is where it was first shown (the pin and other changes never
// move it).
bool Player::ExpectPlace() {
    int x = 0, y = 0, w = 0, h = 0;
    x_.Geometry(win_, x, y, w, h);
    Check(x == originX_ && y == originY_,
          "kept its place: client area at " + At(x, y) + ", shown at " + At(originX_, originY_));
    return true;
}

// Ends the window manager with-xvfb started (or the one this driver started
// since), or starts it again; waits until the screen has a manager no more,
// or until the new one owns the screen and has framed the window.
bool Player::WindowManager(bool start) {
    const char* command = std::getenv("WITH_XVFB_WM_COMMAND");
    const char* pid = std::getenv("WITH_XVFB_WM_PID");
    if (!command || !pid) return Error("wm stop|start needs the window manager with-xvfb started");
    const Atom selection = x_.Intern(("WM_S" + std::to_string(DefaultScreen(x_.Dpy()))).c_str());
    if (start) {
        wmPid_ = Spawn({"sh", "-c", std::string("exec ") + command + " >/dev/null 2>&1"});
        if (wmPid_ < 0) return Error("cannot start the window manager");
    } else {
        const pid_t running = wmPid_ > 0 ? wmPid_ : pid_t(std::atoi(pid));
        kill(running, SIGTERM);
        if (running == wmPid_) {
            int code = 0;
            WaitExit(wmPid_, 5000, code);
            wmPid_ = -1;
        }
    }
    const int64_t deadline = NowMs() + 20000;
    bool ready = false;
    while (!ready && NowMs() < deadline) {
        const bool owned = XGetSelectionOwner(x_.Dpy(), selection) != None;
        const bool framed = x_.TopLevelOf(win_) != win_;
        ready = start ? owned && framed : !owned && !framed;
        if (!ready) SleepMs(20);
    }
    Check(ready, start ? "a window manager started and framed the window"
                       : "the window manager ended and left the window unframed");
    // The window may sit elsewhere now (a manager puts it back by its own rules).
    int w = 0, h = 0;
    x_.Geometry(win_, originX_, originY_, w, h);
    return ready;
}

// Changes the screen's size (xrandr -s, on a resizable server) and checks
// that the window is wholly on the new screen, at the place nearest to where
// it was: it moves only as far as it must.
bool Player::Resize(int width, int height) {
    int x = 0, y = 0, w = 0, h = 0;
    x_.Geometry(win_, x, y, w, h);
    Frame f = x_.FrameExtents(win_);
    const int outerW = w + f.left + f.right, outerH = h + f.top + f.bottom;
    const int wantX = std::max(0, std::min(x - f.left, width - outerW));
    const int wantY = std::max(0, std::min(y - f.top, height - outerH));
    // A Windows program's resolution changes through Windows
    // (ChangeDisplaySettingsEx, which Wine carries out on the X server and
    // announces with WM_DISPLAYCHANGE); Wine tells no program of a change
    // made behind its back.
    const char* desk = std::getenv("PELVORAN_WINE_DESK");
    if (opt_.wine && (!desk || !*desk))
        return Error("resize under Wine needs PELVORAN_WINE_DESK (wine-desk.exe)");
    const RunResult r =
        opt_.wine
            ? RunCapture(
                  {opt_.wineRun, desk, "mode", std::to_string(width), std::to_string(height)}, "")
            : RunCapture({"xrandr", "-s", Size(width, height)}, "");
    if (opt_.wine) std::printf("%s", r.out.c_str());
    if (!r.started) return Error("cannot run xrandr");
    const int64_t deadline = NowMs() + opt_.deadlineMs;
    bool resized = false, placed = false;
    while (!placed && NowMs() < deadline) {
        XSync(x_.Dpy(), False);
        Window root = 0;
        int rx = 0, ry = 0;
        unsigned int rw = 0, rh = 0, border = 0, depth = 0;
        XGetGeometry(x_.Dpy(), DefaultRootWindow(x_.Dpy()), &root, &rx, &ry, &rw, &rh, &border,
                     &depth);
        resized = int(rw) == width && int(rh) == height;
        x_.Geometry(win_, x, y, w, h);
        f = x_.FrameExtents(win_);
        placed = resized && x - f.left == wantX && y - f.top == wantY;
        if (!placed) SleepMs(20);
    }
    Check(resized, "the screen is now " + Size(width, height));
    Check(placed, "wholly on the " + Size(width, height) + " screen: outer " +
                      Size(outerW, outerH) + " at " + At(x - f.left, y - f.top) + ", expected " +
                      At(wantX, wantY));
    originX_ = x;
    originY_ = y;
    return true;
}

bool Player::ErrorBoxRect(int& x, int& y, int& w, int& h) {
    const std::vector<Window> boxes = x_.FindWindows(child_, opt_.boxCaption);
    if (boxes.empty() || !x_.Geometry(boxes.front(), x, y, w, h)) return false;
    const Frame f = x_.FrameExtents(boxes.front());
    x -= f.left;
    y -= f.top;
    w += f.left + f.right;
    h += f.top + f.bottom;
    return true;
}

bool Player::ExpectBox(bool open) {
    const int64_t deadline = NowMs() + opt_.deadlineMs;
    std::vector<Window> boxes;
    while (NowMs() < deadline) {
        boxes = x_.FindWindows(child_, opt_.boxCaption);
        if (!boxes.empty() == open) break;
        SleepMs(20);
    }
    Check(!boxes.empty() == open, std::string("error box captioned \"") + opt_.boxCaption + "\" " +
                                      (open ? "open" : "closed") + ": " +
                                      std::to_string(boxes.size()) + " shown");
    if (!open || boxes.empty()) return true;
    Check(boxes.size() == 1,
          "exactly one error box at a time: " + std::to_string(boxes.size()) + " shown");
    Check(!x_.HasState(win_, "_NET_WM_STATE_ABOVE"),
          "the main window does not float while the box is open");
    // Drag the box aside (it opens over the window) so that later grabs see
    // the whole window.
    x_.MoveWindow(boxes.front(), 20, 20);
    SleepMs(50);
    if (!opt_.wine) {
        Window owner = 0;
        XGetTransientForHint(x_.Dpy(), boxes.front(), &owner);
        Check(owner == win_, "the box is transient for the main window");
    }
    return true;
}

bool Player::Close() {
    // What a click on the close button does: the window manager sends
    // WM_DELETE_WINDOW (wmctrl -c asks it with _NET_CLOSE_WINDOW).
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", win_);
    // NOTE: wlroots' window manager for Xwayland (sway, labwc) takes no
    // _NET_CLOSE_WINDOW from another client; their sessions set
    // PELVORAN_E2E_CLOSE=delete-window, and the driver sends what the
    // close button makes the window manager send.
    const char* how = std::getenv("PELVORAN_E2E_CLOSE");
    if (!x_.HasWindowManager() || (how && std::string(how) == "delete-window")) {
        x_.SendDeleteWindow(win_);  // what a window manager would send
    } else if (OnPath("wmctrl")) {
        RunCapture({"wmctrl", "-i", "-c", id}, "");
    } else {
        x_.CloseViaWindowManager(win_);
    }
    int code = -1;
    const bool ended = WaitExit(child_, opt_.wine ? 20000 : 5000, code);
    if (!ended) {
        kill(child_, SIGKILL);
        WaitExit(child_, 5000, code);
    }
    exited_ = true;
    Check(ended && code == 0,
          "closed through the window manager: " +
              (ended ? "exit code " + std::to_string(code) : std::string("still running, killed")));
    return false;  // nothing can follow
}

void Player::EndProgram() {
    if (child_ > 0 && !exited_) {
        if (win_) {
            Close();
        } else {
            kill(child_, SIGKILL);
            int code = 0;
            WaitExit(child_, 5000, code);
            exited_ = true;
        }
    }
    if (wmPid_ > 0) {
        kill(wmPid_, SIGTERM);
        int code = 0;
        WaitExit(wmPid_, 5000, code);
        wmPid_ = -1;
    }
    if (!opt_.straceLog.empty() && child_ > 0) CheckStrace();
    if (opt_.wine && !opt_.wineStop.empty() && access(opt_.wineStop.c_str(), X_OK) == 0)
        RunCapture({opt_.wineStop}, "");
}

// What the program opened, from strace's log: no file for writing, and
// nothing that carries the program's name (a settings file of its own).
void Player::CheckStrace() {
    std::ifstream log(opt_.straceLog);
    if (!log) {
        Check(false, "strace log " + opt_.straceLog + " readable");
        return;
    }
    std::set<std::string> read, written, own;
    for (std::string line; std::getline(log, line);) {
        const bool creat = line.find("creat(") != std::string::npos;
        if (!creat && line.find("open(") == std::string::npos &&
            line.find("openat(") == std::string::npos)
            continue;
        const size_t q1 = line.find('"'), q2 = line.find('"', q1 + 1);
        if (q1 == std::string::npos || q2 == std::string::npos) continue;
        const std::string path = line.substr(q1 + 1, q2 - q1 - 1);
        const std::string flags = line.substr(q2);
        const bool writing = creat || flags.find("O_WRONLY") != std::string::npos ||
                             flags.find("O_RDWR") != std::string::npos ||
                             flags.find("O_CREAT") != std::string::npos ||
                             flags.find("O_TRUNC") != std::string::npos;
        (writing ? written : read).insert(path);
        std::string lower = path;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("pelvoran") != std::string::npos || lower.find("hlv") != std::string::npos)
            own.insert(path);
    }
    for (const std::string& p : read) std::printf("  opened for reading: %s\n", p.c_str());
    for (const std::string& p : written) std::printf("  opened for WRITING: %s\n", p.c_str());
    Check(written.empty(),
          "opens no file for writing (" + std::to_string(read.size()) + " opened for reading)");
    std::string names;
    for (const std::string& p : own) names += " " + p;
    Check(own.empty(), "reads no file of its own" + (own.empty() ? "" : ":" + names));
}
