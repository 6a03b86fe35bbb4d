#include "tests/sim/scenario_runner.h"

#include <sstream>
#include <vector>

#include "tests/support/bmp_writer.h"
#include "ui/platform/headless/headless.h"

namespace hl = ui::headless;

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream s(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string t; s >> t;) w.push_back(t);
    return w;
}

bool ToInt(const std::string& s, int32_t& v) {
    try {
        size_t used = 0;
        const long long n = std::stoll(s, &used);
        if (used != s.size() || n < INT32_MIN || n > INT32_MAX) return false;
        v = static_cast<int32_t>(n);
        return true;
    } catch (...) {
        return false;
    }
}

std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<ui::TControl*> ClickableControls(const TDLG_PELVORAN& form) {
    return {form.SpeedButton1, form.SpeedButton2, form.SpeedButton3, form.IMG1};
}

ScenarioRunner::ScenarioRunner(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err) {}

int ScenarioRunner::Run() {
    hl::SetDriver([this] { return Step(); });
    hl::OnErrorBox([this](const ui::platform::ErrorBoxParams& box) {
        out_ << "error: " << box.caption << ": " << OneLine(box.text) << "\n";
    });
    while (!startRequested_ && Step()) {
    }
    if (startRequested_ && !failed_) {
        app_ = std::make_unique<ui::TApplication>("HLV_Pelvoran");
        app_->Initialize();
        bool created = false;
        try {
            app_->CreateForm<TDLG_PELVORAN>();
            created = true;
        } catch (const ui::Exception& e) {
            app_->ShowException(e);
        }
        if (created) app_->Run();
    }
    out_.flush();
    app_.reset();
    hl::SetDriver(nullptr);
    hl::OnErrorBox(nullptr);
    return failed_ ? 2 : 0;
}

bool ScenarioRunner::Step() {
    std::string line;
    while (!failed_ && std::getline(in_, line)) {
        ++lineNo_;
        if (Words(line).empty()) continue;
        return Execute(line);
    }
    return false;
}

bool ScenarioRunner::Fail(const std::string& message) {
    err_ << "line " << lineNo_ << ": " << message << "\n";
    failed_ = true;
    return false;
}

void ScenarioRunner::MoveCursor(int32_t x, int32_t y) {
    hl::SetCursor(x, y);
    if (!DLG_PELVORAN || !hl::WindowShown()) return;
    const int32_t cx = x - hl::OriginX(), cy = y - hl::OriginY();
    if (ui::platform::Contains({0, 0, hl::ClientWidth(), hl::ClientHeight()}, cx, cy)) {
        pointerInside_ = hl::MouseMove(cx, cy) || pointerInside_;
    } else if (pointerInside_) {
        pointerInside_ = !hl::MouseLeave();
    }
}

void ScenarioRunner::Dump() {
    out_ << "PX=" << DLG_PELVORAN->PX->Caption() << " CM=" << DLG_PELVORAN->CM->Caption()
         << " M=" << DLG_PELVORAN->M->Caption() << " KM=" << DLG_PELVORAN->KM->Caption()
         << " ZStr=" << DLG_PELVORAN->ZStr->Caption() << " P1.Tag=" << DLG_PELVORAN->P1->Tag
         << " FormStyle="
         << (DLG_PELVORAN->FormStyle() == ui::TFormStyle::fsStayOnTop ? "fsStayOnTop" : "fsNormal")
         << " errors=" << app_->ErrorBoxesShown() << "\n";
}

bool ScenarioRunner::Execute(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    const std::string& cmd = w[0];
    const size_t args = w.size() - 1;
    int32_t a = 0, b = 0;
    auto ints = [&](size_t n) {
        if (args != n) return false;
        if (n >= 1 && !ToInt(w[1], a)) return false;
        if (n >= 2 && !ToInt(w[2], b)) return false;
        return true;
    };
    const bool started = DLG_PELVORAN != nullptr || startRequested_;

    if (cmd == "screen") {
        if (!ints(1) || a < 0) return Fail("usage: screen WIDTH");
        hl::SetScreenWidth(a);
    } else if (cmd == "desktop") {
        if (!ints(2) || a < 0 || b < 0) return Fail("usage: desktop WIDTH HEIGHT");
        hl::SetDesktop(a, b);
    } else if (cmd == "dpi") {
        if (!ints(1) || a <= 0) return Fail("usage: dpi DOTS_PER_INCH");
        // After start: the window moves to a screen of that many dots per inch.
        if (DLG_PELVORAN) {
            hl::ChangeDpi(a);
        } else if (startRequested_) {
            return Fail("dpi after a start that built no window");
        } else {
            hl::SetDpi(a);
        }
    } else if (cmd == "origin") {
        if (!ints(2)) return Fail("usage: origin X Y");
        if (started) return Fail("origin must come before start");
        hl::SetOrigin(a, b);
    } else if (cmd == "cursor") {
        if (args == 1 && w[1] == "fail") {
            hl::FailCursor(1, ui::platform::kCursorUnreadableText);
        } else if (ints(2)) {
            MoveCursor(a, b);
        } else {
            return Fail("usage: cursor X Y | cursor fail");
        }
    } else if (cmd == "start") {
        if (args != 0) return Fail("usage: start");
        if (started) return Fail("start given twice");
        startRequested_ = true;
    } else if (cmd == "tick") {
        if (args != 0) return Fail("usage: tick");
        if (!DLG_PELVORAN) return Fail("tick before start");
        hl::FireTimers();
    } else if (cmd == "click") {
        if (args != 1) return Fail("usage: click NAME");
        if (!DLG_PELVORAN) return Fail("click before start");
        ui::TControl* c = nullptr;
        for (ui::TControl* known : ClickableControls(*DLG_PELVORAN)) {
            if (known->Name() == w[1]) c = known;
        }
        if (!c) return Fail("unknown control: " + w[1]);
        const ui::Rect r = c->BoundsInForm();
        const int32_t cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        MoveCursor(hl::OriginX() + cx, hl::OriginY() + cy);
        // Refused while an error box is open, as on a real system.
        if (hl::MouseDown(cx, cy)) hl::MouseUp(cx, cy);
    } else if (cmd == "wm-above") {
        // The window manager switches the window's floating itself (its own
        // menu, a pager); refused while an error box is open, as the real
        // backend ignores it then.
        if (args != 1 || (w[1] != "yes" && w[1] != "no")) return Fail("usage: wm-above yes|no");
        if (!DLG_PELVORAN) return Fail("wm-above before start");
        hl::SetTopmostBySystem(w[1] == "yes");
    } else if (cmd == "dismiss") {
        if (args != 0) return Fail("usage: dismiss");
        if (!hl::ErrorBoxOpen()) return Fail("dismiss without an open error box");
        hl::DismissErrorBox();
    } else if (cmd == "dump") {
        if (args != 0) return Fail("usage: dump");
        if (!DLG_PELVORAN) return Fail("dump before start");
        Dump();
    } else if (cmd == "bmp") {
        if (args != 1) return Fail("usage: bmp FILE");
        if (!DLG_PELVORAN) return Fail("bmp before start");
        if (!WriteBmp(w[1])) return Fail("cannot write " + w[1]);
    } else {
        return Fail("unknown command: " + cmd);
    }
    return true;
}

bool ScenarioRunner::WriteBmp(const std::string& path) {
    return WriteBmp24(path, hl::Presented(), hl::ClientWidth(), hl::ClientHeight());
}
