#include "ui/platform/wayland_pointer/pointer_kwin_script.h"

namespace ui::platform::pointer {

namespace {

bool Plain(const std::string& s) {
    if (s.empty() || s.size() > 255) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == ':' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void Replace(std::string& text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// NOTE: workspace.cursorPos is a QPoint in KWin 5 and a QPointF in KWin 6;
// the program rounds once it has the position in X pixels.
// virtualScreenGeometry is the bounding box of every output, in the same
// logical pixels. callDBus hands a callback the answer's values, and calls
// it for an answer only, never for an error.
//
// One call at a time: `waiting` is the number of the call not answered yet.
// While the program samples, it answers each call at its next tick asking
// for the next at once, so the script reads the pointer right after each
// tick; while it sleeps, the script watches the pointer and calls at the
// first move only. Nothing runs per pointer event otherwise, whatever the
// mouse's rate.
constexpr const char* kTemplate = R"js((function () {
    var service = "@SERVICE@";
    var name = "@NAME@";
    var calls = 0;
    var waiting = 0;
    var waitingAtBeat = 0;
    var watching = false;
    var sentX = 0, sentY = 0;
    var timer = new QTimer();
    function send(stamp) {
        var p = workspace.cursorPos;
        var d = workspace.virtualScreenGeometry;
        sentX = p.x;
        sentY = p.y;
        waiting = ++calls;
        callDBus(service, "@PATH@", "@INTERFACE@", "@METHOD@",
                 p.x, p.y, d.x, d.y, d.width, d.height, stamp, answered);
    }
    function watch(on) {
        if (on === watching) return;
        watching = on;
        if (on)
            workspace.cursorPosChanged.connect(moved);
        else
            workspace.cursorPosChanged.disconnect(moved);
    }
    function moved() {
        if (waiting) return;
        watch(false);
        send(Date.now() % @STAMP_MODULO@);
    }
    function answered(ask) {
        waiting = 0;
        if (ask === @ASK_NOW@) {
            watch(false);
            send(-1);
            return;
        }
        var p = workspace.cursorPos;
        if (p.x !== sentX || p.y !== sentY) {
            watch(false);
            send(-1);
            return;
        }
        watch(true);
    }
    function stop() {
        timer.stop();
        watch(false);
        callDBus("@KWIN@", "@SCRIPTING_PATH@", "@SCRIPTING_INTERFACE@", "unloadScript", name);
    }
    function beat() {
        if (waiting) {
            if (waiting === waitingAtBeat) stop();
            waitingAtBeat = waiting;
            return;
        }
        send(-1);
    }
    timer.interval = @BEAT_MS@;
    timer.timeout.connect(beat);
    timer.start();
    beat();
})();
)js";

}  // namespace

std::string KWinScript(const std::string& service, const std::string& pluginName) {
    if (!Plain(service) || !Plain(pluginName)) return {};
    std::string text = kTemplate;
    Replace(text, "@SERVICE@", service);
    Replace(text, "@NAME@", pluginName);
    Replace(text, "@PATH@", kPointerObjectPath);
    Replace(text, "@INTERFACE@", kPointerInterface);
    Replace(text, "@METHOD@", kKWinCallbackMethod);
    Replace(text, "@KWIN@", kKWinService);
    Replace(text, "@SCRIPTING_PATH@", kKWinScriptingPath);
    Replace(text, "@SCRIPTING_INTERFACE@", kKWinScriptingInterface);
    Replace(text, "@BEAT_MS@", std::to_string(kKWinBeatMs));
    Replace(text, "@ASK_NOW@", std::to_string(kKWinAskNow));
    Replace(text, "@STAMP_MODULO@", std::to_string(kKWinStampModulo));
    return text;
}

}  // namespace ui::platform::pointer
