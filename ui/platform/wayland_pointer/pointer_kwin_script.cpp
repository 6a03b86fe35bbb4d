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
// rounding gives whole logical pixels on both.
constexpr const char* kTemplate = R"js((function () {
    var service = "@SERVICE@";
    var name = "@NAME@";
    var waiting = false;
    var timer = new QTimer();
    function answered() {
        waiting = false;
    }
    function send() {
        var p = workspace.cursorPos;
        callDBus(service, "@PATH@", "@INTERFACE@", "@METHOD@",
                 Math.round(p.x), Math.round(p.y), answered);
    }
    function stop() {
        timer.stop();
        workspace.cursorPosChanged.disconnect(send);
        callDBus("@KWIN@", "@SCRIPTING_PATH@", "@SCRIPTING_INTERFACE@", "unloadScript", name);
    }
    function beat() {
        if (waiting) {
            stop();
            return;
        }
        waiting = true;
        send();
    }
    workspace.cursorPosChanged.connect(send);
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
    return text;
}

}  // namespace ui::platform::pointer
