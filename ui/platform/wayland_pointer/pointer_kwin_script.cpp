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
// logical pixels.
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
        var d = workspace.virtualScreenGeometry;
        callDBus(service, "@PATH@", "@INTERFACE@", "@METHOD@",
                 p.x, p.y, d.x, d.y, d.width, d.height, answered);
    }
    function stop() {
        timer.stop();
        workspace.cursorPosChanged.disconnect(send);
        callDBus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript", name);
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
    timer.interval = 1000;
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
    Replace(text, "@PATH@", kKWinCallbackPath);
    Replace(text, "@INTERFACE@", kKWinCallbackInterface);
    Replace(text, "@METHOD@", kKWinCallbackMethod);
    return text;
}

}  // namespace ui::platform::pointer
