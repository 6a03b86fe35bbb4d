#include "tests/e2e/driver/player.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/e2e/driver/child.h"
#include "tests/e2e/driver/pointer_mover.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    return SplitArgs(line.substr(0, line.find('#')));
}

bool ToInt(const std::string& s, int& v) {
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') return false;
    v = int(n);
    return true;
}

}  // namespace

void Player::Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    std::fflush(stdout);
    (ok ? passed_ : failed_)++;
}

bool Player::Error(const std::string& message) {
    std::printf("FAIL: %s line %d: %s\n", opt_.scenario.c_str(), line_, message.c_str());
    std::fflush(stdout);  // seen even when a test's time runs out later
    ++failed_;
    return false;
}

int Player::Run() {
    std::string why;
    if (!x_.Open(why)) {
        std::printf("FAIL: %s\n0 passed, 1 failed\n", why.c_str());
        return 1;
    }
    std::ifstream in(opt_.scenario);
    if (!in) {
        std::printf("FAIL: cannot read %s\n0 passed, 1 failed\n", opt_.scenario.c_str());
        return 1;
    }
    if (LoadControls()) {
        for (std::string text; std::getline(in, text);) {
            ++line_;
            const std::vector<std::string> words = Words(text);
            if (words.empty()) continue;
            if (!Execute(words)) break;
        }
    }
    EndProgram();
    std::printf("%d passed, %d failed\n", passed_, failed_);
    return failed_ == 0 ? 0 : 1;
}

bool Player::Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    const bool started = win_ != 0;
    int a = 0, b = 0;
    const bool two = w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b);
    const bool one = w.size() == 2 && ToInt(w[1], a);
    if (exited_) return Error("the program has already ended");

    if (cmd == "screen") {
        if (one && opt_.logical) return LearnScale(a, ScreenWidth(), "primary screen's width");
        if (!one || a != ScreenWidth())
            return Error("this display's primary screen is " + std::to_string(ScreenWidth()) +
                         " pixels wide");
        return true;
    }
    if (cmd == "monitor") {
        // monitor NAME X Y W H [primary]: a RandR monitor for the rest of the run.
        int v[4] = {};
        const bool primary = w.size() == 7 && w[6] == "primary";
        bool ok = (w.size() == 6 || primary) && !started;
        for (int i = 0; ok && i < 4; ++i) ok = ToInt(w[2 + size_t(i)], v[i]);
        if (!ok) return Error("usage: monitor NAME X Y W H [primary] (before start)");
        if (!x_.DefineMonitor(w[1], v[0], v[1], v[2], v[3], primary))
            return Error("the X server did not take monitor " + w[1]);
        monitors_.push_back({v[0], v[1], v[2], v[3]});
        if (primary) {
            primaryX_ = v[0];
            primaryY_ = v[1];
            primaryW_ = v[2];
        }
        return true;
    }
    if (cmd == "desktop" && two && opt_.logical) {
        return LearnScale(a, x_.RootWidth(), "desktop's width") &&
               LearnScale(b, x_.RootHeight(), "desktop's height");
    }
    if (cmd == "desktop") {
        if (!two || a != x_.RootWidth() || b != x_.RootHeight())
            return Error("the desktop is " + std::to_string(x_.RootWidth()) + "x" +
                         std::to_string(x_.RootHeight()));
        return true;
    }
    if (cmd == "dpi" && started && opt_.wine) {
        // dpi D [DX DY]: WM_DPICHANGED suggesting the window's place moved by DX, DY.
        int dx = 0, dy = 0;
        const bool moved = w.size() == 4 && ToInt(w[1], a) && ToInt(w[2], dx) && ToInt(w[3], dy);
        if (!(one || moved) || a <= 0) return Error("usage: dpi D [DX DY]");
        return WineDpiChange(a, dx, dy);
    }
    if (cmd == "dpi") {
        if (!one || a <= 0) return Error("usage: dpi D (before start; after it, under Wine)");
        if (started) return Error("dpi must come before start");
        // Wine takes its setting from its prefix's registry (set by the
        // caller from this line), not from X.
        if (opt_.wine)
            wineDpi_ = a;
        else
            x_.SetDpi(a);
        return true;
    }
    if (cmd == "origin") return Error("the origin is measured on a real display, not set");
    if (cmd == "start") return started ? Error("start given twice") : Start();
    if (cmd == "cursor" && w.size() == 2 && w[1] == "fail") {
        // XQueryPointer on the first screen fails while the pointer is on another.
        if (ScreenCount(x_.Dpy()) < 2) return Error("cursor fail needs a display with two screens");
        logicalComparable_ = false;
        x_.MovePointer(10, 10, 1);
        simLines_.push_back("cursor fail");
        if (started) {
            Hold();
            simLines_.push_back("tick");
        }
        return true;
    }
    if (cmd == "cursor") {
        if (!two) return Error("usage: cursor X Y | cursor fail");
        int x = a, y = b;
        MoveLogical(a, b, x, y);
        simLines_.push_back("cursor " + std::to_string(x) + " " + std::to_string(y));
        if (!started) {
            cursorX_ = x;
            cursorY_ = y;
            return true;
        }
        // Held long enough for the program's own timer to sample it.
        Hold();
        simLines_.push_back("tick");
        return true;
    }
    if (!started) return Error(cmd + " before start");
    if (cmd == "tick") {
        Hold();
        simLines_.push_back("tick");
        return true;
    }
    if (cmd == "click" && w.size() == 2) {
        if (dragged_) return Error("click after drag: the headless runner cannot move the window");
        return Click(w[1]);
    }
    if (cmd == "drag" && two) return Drag(a, b);
    if (cmd == "dismiss" && w.size() == 1) {
        // Return presses OK, as on the standard message box.
        x_.Key("Return");
        Hold();
        simLines_.push_back("dismiss");
        simLines_.push_back("tick");
        return true;
    }
    if (cmd == "destroy-box" && w.size() == 1) {
        // Another client destroys the open error box (xdotool windowclose):
        // the program takes it as dismissed.
        const std::vector<Window> boxes = x_.FindWindows(child_, opt_.boxCaption);
        if (boxes.empty()) return Error("destroy-box: no error box is open");
        XDestroyWindow(x_.Dpy(), boxes.front());
        x_.Sync();
        Hold();
        simLines_.push_back("dismiss");
        simLines_.push_back("tick");
        return true;
    }
    if (cmd == "expect-rest" && two) return ExpectRest(a, b);
    if (cmd == "dump" && w.size() == 1)
        return CompareWithSim("dump at line " + std::to_string(line_), "");
    if (cmd == "bmp" && w.size() == 2)
        return CompareWithSim("bmp at line " + std::to_string(line_), w[1]);
    if (cmd == "expect-above" && w.size() == 2 && (w[1] == "yes" || w[1] == "no"))
        return ExpectAbove(w[1] == "yes");
    if (cmd == "wm-above" && w.size() == 2 && (w[1] == "yes" || w[1] == "no"))
        return WindowManagerAbove(w[1] == "yes");
    if (cmd == "expect-box" && w.size() == 2 && (w[1] == "yes" || w[1] == "no"))
        return ExpectBox(w[1] == "yes");
    if (cmd == "expect-covered" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
        expectCovered_ = w[1] == "yes";
        return true;
    }
    if (cmd == "expect-frame" && w.size() == 1) return ExpectFrame();
    if (cmd == "resize" && two) return Resize(a, b);
    if (cmd == "wm" && w.size() == 2 && (w[1] == "stop" || w[1] == "start"))
        return WindowManager(w[1] == "start");
    if (cmd == "expect-place" && w.size() == 1) return ExpectPlace();
    if (cmd == "close" && w.size() == 1) return Close();
    if (cmd == "shot" && w.size() == 2) return Shot(w[1]);
    if (cmd == "session" && w.size() >= 2) return Session(w);
    return Error("unknown or malformed command: " + cmd);
}

// session ARGS...: the compositor session changes something of its own (an
// output added or taken away) through the command it names in
// PELVORAN_E2E_SESSION; the program is not told, it finds out by itself.
bool Player::Session(const std::vector<std::string>& w) {
    const char* command = std::getenv("PELVORAN_E2E_SESSION");
    if (!command || !*command)
        return Error("session needs PELVORAN_E2E_SESSION (the session's control)");
    std::vector<std::string> argv = {command};
    argv.insert(argv.end(), w.begin() + 1, w.end());
    const RunResult r = RunCapture(argv, "");
    std::printf("%s", r.out.c_str());
    if (!r.started || r.exitCode != 0) return Error("the session's control failed: " + w[1]);
    return true;
}

bool Player::LearnScale(int logical, int x, const char* what) {
    if (logical <= 0) return Error(std::string("the ") + what + " must be positive");
    if (scale_ == 0) {
        scale_ = double(x) / logical;
        std::printf("the X screen has %g pixels to each logical pixel\n", scale_);
    }
    if (std::lround(logical * scale_) != x)
        return Error(std::string("the ") + what + " is " + std::to_string(x) + " X pixels, not " +
                     std::to_string(logical) + " logical pixels at " + std::to_string(scale_));
    return true;
}

int Player::ToX(int logical) const {
    return scale_ > 0 ? int(std::lround(logical * scale_)) : logical;
}

int Player::ToLogical(int x) const {
    return scale_ > 0 ? int(std::lround(x / scale_)) : x;
}

void Player::MoveLogical(int lx, int ly, int& x, int& y) {
    x = ToX(lx);
    y = ToX(ly);
    if (PointerMover::FromEnvironment())
        x_.MovePointer(lx, ly);
    else
        x_.MovePointer(x, y);
}

int Player::ScreenWidth() const {
    if (primaryW_ > 0) return primaryW_;
    const int monitor = x_.PrimaryMonitorWidth();
    return monitor > 0 ? monitor : x_.RootWidth();
}

bool Player::ExpectRest(int seconds, int most) {
    if (seconds <= 0 || most < 0) return Error("usage: expect-rest SECONDS MOST");
    // The sampler needs two ticks at one place to find the pointer resting.
    SleepMs(500);
    simLines_.push_back("tick");
    const long before = ContextSwitches(child_);
    SleepMs(seconds * 1000);
    const long after = ContextSwitches(child_);
    if (before < 0 || after < 0) return Error("the program's /proc/PID/task cannot be read");
    Check(after - before <= most, "woken at most " + std::to_string(most) + " times in " +
                                      std::to_string(seconds) +
                                      " s at rest: " + std::to_string(after - before));
    return true;
}

void Player::Hold() const {
    SleepMs(opt_.holdMs);
}

bool Player::LoadControls() {
    std::vector<std::string> argv = {opt_.sim};
    for (const std::string& a : SplitArgs(opt_.simArgs)) argv.push_back(a);
    argv.push_back("--controls");
    const RunResult r = RunCapture(argv, "");
    if (!r.started || r.exitCode != 0) return Error("pelvoran-sim --controls failed: " + opt_.sim);
    std::istringstream in(r.out);
    std::string name;
    Control c{};
    while (in >> name >> c.x >> c.y >> c.w >> c.h) controls_[name] = c;
    if (controls_.empty()) return Error("pelvoran-sim --controls printed no controls");
    return true;
}

bool Player::Click(const std::string& name) {
    const auto it = controls_.find(name);
    if (it == controls_.end()) return Error("unknown control: " + name);
    const Control& c = it->second;
    // The same point the headless runner clicks: the control's centre.
    int cx = originX_ + c.x + c.w / 2, cy = originY_ + c.y + c.h / 2;
    // A logical pointer lands on the X pixel nearest its place.
    MoveLogical(ToLogical(cx), ToLogical(cy), cx, cy);
    logicalComparable_ = false;
    Hold();  // the move is measured by a tick before the click, as a person's would be
    x_.Button(true);
    SleepMs(30);
    x_.Button(false);
    Hold();
    const std::string at = std::to_string(cx) + " " + std::to_string(cy);
    simLines_.insert(simLines_.end(), {"cursor " + at, "tick", "click " + name, "tick"});
    return true;
}

// Drags the window by its caption bar in five steps, each held for a tick:
// the counting must go on while the window manager moves the window.
bool Player::Drag(int dx, int dy) {
    int x = 0, y = 0, w = 0, h = 0;
    x_.Geometry(win_, x, y, w, h);
    const int grabX = originX_ + clientW_ / 2;
    const int grabY = opt_.wine ? y + offsetY_ / 2 : y - x_.FrameExtents(win_).top / 2;
    if (grabY >= originY_) return Error("the window has no caption bar to drag");
    logicalComparable_ = false;
    auto to = [&](int px, int py) {
        MoveLogical(ToLogical(px), ToLogical(py), px, py);
        Hold();
        simLines_.push_back("cursor " + std::to_string(px) + " " + std::to_string(py));
        simLines_.push_back("tick");
    };
    to(grabX, grabY);
    x_.Button(true);
    // A zigzag, so that a tick missed during the drag would change the count.
    for (int i = 1; i <= 5; ++i)
        to(grabX + dx * i / 5, grabY + dy * i / 5 + (i % 2 && i < 5 ? 60 : 0));
    x_.Button(false);
    Hold();
    simLines_.push_back("tick");
    int nx = 0, ny = 0;
    x_.Geometry(win_, nx, ny, w, h);
    Check(nx == x + dx && ny == y + dy, "dragged by " + std::to_string(dx) + "," +
                                            std::to_string(dy) + ": moved by " +
                                            std::to_string(nx - x) + "," + std::to_string(ny - y));
    // The pixels are still compared by window, wherever it is now.
    dragged_ = true;
    return true;
}

bool Player::RenderSim(Image& image, std::string& dumpLine) {
    const std::string bmp = opt_.outDir + "/.sim-render-" + std::to_string(getpid()) + "-" +
                            std::to_string(renders_++) + ".bmp";
    std::string input = "screen " + std::to_string(ScreenWidth()) + "\n" + "desktop " +
                        std::to_string(x_.RootWidth()) + " " + std::to_string(x_.RootHeight()) +
                        "\n" + "dpi " + std::to_string(opt_.wine ? wineDpi_ : x_.Dpi()) + "\n" +
                        "origin " + std::to_string(originX_) + " " + std::to_string(originY_) +
                        "\n";
    for (const std::string& l : simLines_) input += l + "\n";
    input += "dump\nbmp " + bmp + "\n";
    std::vector<std::string> argv = {opt_.sim};
    for (const std::string& a : SplitArgs(opt_.simArgs)) argv.push_back(a);
    const RunResult r = RunCapture(argv, input);
    std::string why;
    const bool read = r.started && r.exitCode == 0 && ReadBmp(bmp, image, why);
    unlink(bmp.c_str());
    if (!read) {
        std::fprintf(stderr, "pelvoran-sim input was:\n%s", input.c_str());
        return Error("pelvoran-sim failed (exit " + std::to_string(r.exitCode) + ") " + why);
    }
    std::istringstream out(r.out);
    for (std::string l; std::getline(out, l);)
        if (l.rfind("PX=", 0) == 0) dumpLine = l;
    return true;
}

bool Player::SimDump(const std::string& input, std::string& dumpLine) {
    std::vector<std::string> argv = {opt_.sim};
    for (const std::string& a : SplitArgs(opt_.simArgs)) argv.push_back(a);
    const RunResult r = RunCapture(argv, input);
    if (!r.started || r.exitCode != 0) return false;
    std::istringstream out(r.out);
    for (std::string l; std::getline(out, l);)
        if (l.rfind("PX=", 0) == 0) dumpLine = l;
    return !dumpLine.empty();
}

namespace {

// A dump line's distance in whole centimetres and its pixels; false when a
// count is not a number yet ("_").
bool Distance(const std::string& dump, long& cm, long& px) {
    std::map<std::string, long> counts;
    std::istringstream in(dump);
    for (std::string word; in >> word;) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        const std::string number = word.substr(eq + 1);
        char* end = nullptr;
        const long n = std::strtol(number.c_str(), &end, 10);
        if (!number.empty() && *end == '\0') counts[word.substr(0, eq)] = n;
    }
    for (const char* key : {"PX", "CM", "M", "KM"})
        if (!counts.count(key)) return false;
    px = counts["PX"];
    cm = counts["KM"] * 100000 + counts["M"] * 100 + counts["CM"];
    return true;
}

}  // namespace

void Player::CompareWithScaleOne(const std::string& label, const std::string& dump) {
    if (scale_ == 1 || !logicalComparable_) return;
    // The same scenario with every position back in logical pixels (each X
    // position is the nearest to a logical one, so the way back is exact).
    std::string input = "screen " + std::to_string(ToLogical(ScreenWidth())) + "\ndesktop " +
                        std::to_string(ToLogical(x_.RootWidth())) + " " +
                        std::to_string(ToLogical(x_.RootHeight())) + "\n";
    for (const std::string& l : simLines_) {
        int x = 0, y = 0;
        if (std::sscanf(l.c_str(), "cursor %d %d", &x, &y) == 2)
            input += "cursor " + std::to_string(ToLogical(x)) + " " + std::to_string(ToLogical(y)) +
                     "\n";
        else
            input += l + "\n";
    }
    input += "dump\n";
    std::string atOne;
    long cm = 0, px = 0, cmOne = 0, pxOne = 0;
    if (!SimDump(input, atOne) || !Distance(dump, cm, px) || !Distance(atOne, cmOne, pxOne)) {
        Check(false, label + ": the same path at scale 1 (" + atOne + ") could not be compared");
        return;
    }
    // Each width rounds its pixels per centimetre down to a whole number,
    // which makes its centimetres up to 1/ppc too many (ppc ~ px/cm); one
    // centimetre more for where a count was cut.
    auto slack = [](long c, long p) { return p > 0 ? (c * c + p - 1) / p : 0; };
    const long allowed = 1 + slack(cm, px) + slack(cmOne, pxOne);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", scale_);
    Check(std::labs(cm - cmOne) <= allowed,
          label + ": " + std::to_string(cm) + " cm at " + scale + " X pixels per logical pixel, " +
              std::to_string(cmOne) + " cm for the same path at scale 1 (at most " +
              std::to_string(allowed) + " apart)");
}

Image Player::GrabClient() {
    return x_.GrabWindow(win_, offsetX_, offsetY_, clientW_, clientH_);
}

bool Player::CompareWithSim(const std::string& label, const std::string& bmpOut) {
    Image expected;
    std::string dump;
    if (!RenderSim(expected, dump)) return false;
    std::printf("dump: %s\n", dump.c_str());
    if (opt_.logical) CompareWithScaleOne(label, dump);
    // On a screen of another depth the program converts its pixels to the
    // visual's channels: so is the render, before comparing.
    const ui::platform::x11::ChannelConverter convert = x_.Pixels();
    if (!convert.Identity())
        for (uint32_t& p : expected.pixels) p = convert(p);
    // The program draws on its own time: poll until the frame matches or the
    // deadline passes. An open error box covers part of the window; those
    // pixels cannot be seen and are left out.
    const int64_t deadline = NowMs() + opt_.deadlineMs;
    Image actual;
    Difference d;
    int bx = 0, by = 0, bw = 0, bh = 0;
    long hidden = 0;
    for (;;) {
        actual = GrabClient();
        hidden = 0;
        if (ErrorBoxRect(bx, by, bw, bh)) {
            for (int y = 0; y < actual.height && y < expected.height; ++y)
                for (int x = 0; x < actual.width && x < expected.width; ++x)
                    if (originX_ + x >= bx && originX_ + x < bx + bw && originY_ + y >= by &&
                        originY_ + y < by + bh) {
                        actual.pixels[size_t(y) * size_t(actual.width) + size_t(x)] =
                            expected.At(x, y);
                        ++hidden;
                    }
        }
        d = Compare(expected, actual);
        if ((d.sameSize && d.count == 0) || NowMs() >= deadline) break;
        SleepMs(20);
    }
    if (!bmpOut.empty()) WriteBmp(bmpOut, actual);
    // An error box that hides every pixel leaves nothing to compare: that
    // is no proof that the window shows what it should.
    const long area = long(std::min(actual.width, expected.width)) *
                      long(std::min(actual.height, expected.height));
    if (d.sameSize && area > 0 && hidden >= area) {
        Check(expectCovered_, label + ": not compared (all " + std::to_string(hidden) +
                                  " pixels hidden by the error box" +
                                  (expectCovered_ ? ", as the scenario expects)"
                                                  : "; expect-covered yes if that is meant)"));
        return true;
    }
    const bool same = d.sameSize && d.count == 0;
    std::string what = label + ": window pixels equal the headless render";
    if (hidden) what += " (" + std::to_string(hidden) + " pixels hidden by the error box)";
    if (!d.sameSize) {
        what += " (size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
                ", expected " + std::to_string(expected.width) + "x" +
                std::to_string(expected.height) + ")";
    } else if (d.count) {
        char detail[160];
        std::snprintf(detail, sizeof detail,
                      " (%ld pixels differ; first at %d,%d: %06X, expected %06X)", d.count,
                      d.firstX, d.firstY, d.actual, d.expected);
        what += detail;
    }
    if (!same) {
        const std::string base = opt_.outDir + "/mismatch-line" + std::to_string(line_);
        WritePng(base + "-actual.png", actual);
        WritePng(base + "-expected.png", expected);
        what += "; pictures: " + base + "-{actual,expected}.png";
    }
    Check(same, what);
    return true;
}

bool Player::Shot(const std::string& path) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!x_.Geometry(win_, x, y, w, h)) return Error("the window is gone");
    const Frame f = x_.FrameExtents(win_);
    // The root's pixels show the window manager's frame too.
    const Image shot =
        x_.GrabRoot(x - f.left, y - f.top, w + f.left + f.right, h + f.top + f.bottom);
    Check(!shot.Empty() && WritePng(path, shot), "screenshot written to " + path);
    return true;
}
