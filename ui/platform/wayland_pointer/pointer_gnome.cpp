// The pointer from GNOME Shell: the project's extension offers it on the
// session bus (object /org/halvessan/Pelvoran/Pointer of org.gnome.Shell,
// method GetPosition). The extension does nothing until it is asked, so the
// program asks at every tick: nothing tells the program of a move, so the
// sampler keeps its timer with this source. When the extension does not
// answer at start, the shell is asked what state it is in, so that the user
// is told the one step that helps.
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>

#include "ui/platform/wayland_pointer/pointer_gnome.h"
#include "ui/platform/wayland_pointer/pointer_source.h"
#include "ui/platform/wayland_pointer/session_bus.h"

namespace ui::platform::pointer {

namespace {

using bus::sd_bus_error;
using bus::sd_bus_message;

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether the extension lies where GNOME Shell looks for extensions: the
// user's data folder and each system data folder.
bool ExtensionInstalled() {
    const std::string tail =
        std::string("/gnome-shell/extensions/") + kGnomeExtensionUuid + "/metadata.json";
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) {
        if (IsFile(dataHome + tail)) return true;
    } else if (home && *home && IsFile(std::string(home) + "/.local/share" + tail)) {
        return true;
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && IsFile(list.substr(start, end - start) + tail)) return true;
        start = end + 1;
    }
    return false;
}

// How long a program that starts with the session waits for the shell to
// switch the extension on (all questions included), asking every 200 ms.
constexpr int64_t kPendingWaitNs = int64_t(5) * 1000 * 1000 * 1000;
constexpr long kPendingPauseNs = 200 * 1000 * 1000;

int64_t Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// GNOME Shell's numbers for an extension's state (ExtensionState in
// js/misc/extensionUtils.js; the same from GNOME 3.x to 50).
enum ShellState {
    kShellEnabled = 1,
    kShellDisabled = 2,
    kShellError = 3,
    kShellOutOfDate = 4,
    kShellDownloading = 5,
    kShellInitialized = 6,
    kShellDisabling = 7,
    kShellEnabling = 8,
    kShellUninstalled = 99,
};

class Gnome final : public Source {
  public:
    bool Open() {
        std::string why;
        return conn_.Open(why) && conn_.HasOwner("org.gnome.Shell");
    }

    SysError Read(int32_t& x, int32_t& y) override {
        const auto& api = conn_.Api();
        sd_bus_error error{};
        sd_bus_message* reply = nullptr;
        int r = api.call_method(conn_.Get(), "org.gnome.Shell", kGnomePointerPath,
                                kGnomePointerInterface, "GetPosition", &error, &reply, "");
        int32_t px = 0, py = 0;
        if (r >= 0) r = api.message_read(reply, "ii", &px, &py);
        if (reply) api.message_unref(reply);
        SysError result;
        if (r < 0)
            result = {kErrSourceStopped,
                      "GNOME Shell: die Erweiterung antwortet nicht: " + bus::ErrorText(error, r)};
        api.error_free(&error);
        if (!result) {
            x = px;
            y = py;
        }
        return result;
    }

    // What the shell says of the extension; `noAnswer` is what the bus said
    // when it was asked for the position. `pending`: the shell is switching
    // it on right now (it does so a moment after it starts), so asking again
    // soon may find it answering.
    GnomeExtension Ask(const std::string& noAnswer, bool& pending) {
        GnomeExtension out;
        // NOTE: a shell that has just started may take longer than a call
        // may wait; it is asked again then.
        double state = 0;
        bool known = false, enabled = false;
        std::string error;
        pending = false;
        bool answered = false;
        for (int i = 0; i < 3 && !answered; ++i) answered = Info(state, known, enabled, error);
        if (!answered || !known) {
            // A shell that does not know it: not there when it started, or
            // installed since (it reads the folders only at start).
            out.state = ExtensionInstalled() ? GnomeExtension::kOff : GnomeExtension::kNotInstalled;
            return out;
        }
        switch (static_cast<int>(state)) {
            case kShellUninstalled:
                out.state =
                    ExtensionInstalled() ? GnomeExtension::kOff : GnomeExtension::kNotInstalled;
                break;
            case kShellOutOfDate:
                out.state = GnomeExtension::kOutOfDate;
                for (int i = 0; i < 3 && out.shellVersion.empty(); ++i)
                    out.shellVersion = ShellVersion();
                break;
            case kShellError:
                out.state = GnomeExtension::kFailed;
                out.error = error;
                break;
            case kShellEnabled:
            case kShellEnabling:
                out.state = GnomeExtension::kSilent;
                out.error = noAnswer;
                break;
            default:  // disabled, initialized (never switched on), disabling, downloading
                out.state = GnomeExtension::kOff;
                break;
        }
        const int s = static_cast<int>(state);
        pending = enabled && (s == kShellEnabled || s == kShellEnabling || s == kShellInitialized ||
                              s == kShellDownloading);
        return out;
    }

  private:
    // org.gnome.Shell.Extensions.GetExtensionInfo: a dictionary of the
    // extension's metadata and state; empty for an extension the shell does
    // not know. False when the shell did not answer.
    bool Info(double& state, bool& known, bool& enabled, std::string& error) {
        const auto& api = conn_.Api();
        sd_bus_error e{};
        sd_bus_message* reply = nullptr;
        int r = api.call_method(conn_.Get(), "org.gnome.Shell", "/org/gnome/Shell",
                                "org.gnome.Shell.Extensions", "GetExtensionInfo", &e, &reply, "s",
                                kGnomeExtensionUuid);
        api.error_free(&e);
        if (r < 0) {
            if (reply) api.message_unref(reply);
            return false;
        }
        r = api.message_enter_container(reply, 'a', "{sv}");
        while (r >= 0 && api.message_enter_container(reply, 'e', "sv") > 0) {
            const char* key = nullptr;
            r = api.message_read(reply, "s", &key);
            const std::string name = r >= 0 && key ? key : "";
            char type = 0;
            const char* contents = nullptr;
            if (r >= 0) r = api.message_peek_type(reply, &type, &contents);
            const std::string inner = contents ? contents : "";
            if (r >= 0 && name == "state" && inner == "d") {
                r = api.message_enter_container(reply, 'v', "d");
                if (r >= 0) r = api.message_read(reply, "d", &state);
                if (r >= 0) r = api.message_exit_container(reply);
                known = r >= 0;
            } else if (r >= 0 && name == "enabled" && inner == "b") {
                int on = 0;
                r = api.message_enter_container(reply, 'v', "b");
                if (r >= 0) r = api.message_read(reply, "b", &on);
                if (r >= 0) r = api.message_exit_container(reply);
                enabled = on != 0;
            } else if (r >= 0 && name == "error" && inner == "s") {
                const char* text = nullptr;
                r = api.message_enter_container(reply, 'v', "s");
                if (r >= 0) r = api.message_read(reply, "s", &text);
                if (r >= 0) r = api.message_exit_container(reply);
                if (text) error = text;
            } else if (r >= 0) {
                r = api.message_skip(reply, "v");
            }
            if (r >= 0) r = api.message_exit_container(reply);
        }
        api.message_unref(reply);
        return r >= 0;
    }

    // The shell's version ("50.1"), a property of org.gnome.Shell.Extensions.
    std::string ShellVersion() {
        const auto& api = conn_.Api();
        sd_bus_error e{};
        sd_bus_message* reply = nullptr;
        int r = api.call_method(conn_.Get(), "org.gnome.Shell", "/org/gnome/Shell",
                                "org.freedesktop.DBus.Properties", "Get", &e, &reply, "ss",
                                "org.gnome.Shell.Extensions", "ShellVersion");
        api.error_free(&e);
        const char* text = nullptr;
        if (r >= 0) r = api.message_enter_container(reply, 'v', "s");
        if (r >= 0) r = api.message_read(reply, "s", &text);
        std::string version = r >= 0 && text ? text : "";
        if (reply) api.message_unref(reply);
        return version;
    }

    bus::Connection conn_;
};

}  // namespace

std::string GnomeNotice(const GnomeExtension& extension) {
    const std::string enable = std::string("gnome-extensions enable ") + kGnomeExtensionUuid;
    const std::string shell =
        extension.shellVersion.empty() ? "GNOME" : "GNOME " + extension.shellVersion;
    std::string text =
        "Unter GNOME zählt das Programm jede Bewegung erst mit\n"
        "seiner Erweiterung für die GNOME Shell.\n";
    switch (extension.state) {
        case GnomeExtension::kNotInstalled:
            return text +
                   "Sie kommt mit \"make install\" oder dem Paket.\n"
                   "Danach neu anmelden und einmal ausführen:\n" +
                   enable;
        case GnomeExtension::kOff:
            return text +
                   "Sie ist installiert, aber nicht eingeschaltet.\n"
                   "Einmal ausführen (danach wenn nötig neu anmelden):\n" +
                   enable;
        case GnomeExtension::kOutOfDate:
            return text + "Diese Sitzung läuft unter " + shell +
                   ", für das die installierte\n"
                   "Erweiterung nicht gemacht ist. Dafür ist ein neueres\n"
                   "Pelvoran nötig";
        case GnomeExtension::kFailed:
            return text + "Die GNOME Shell meldet einen Fehler der Erweiterung:\n" +
                   (extension.error.empty() ? "(ohne Text)" : extension.error);
        case GnomeExtension::kSilent:
            return text +
                   "Sie ist eingeschaltet, antwortet aber nicht; nach einer\n"
                   "neuen Version hilft neu anmelden.\n" +
                   extension.error;
    }
    return text;
}

std::unique_ptr<Source> OpenGnome(std::string& notice) {
    auto source = std::make_unique<Gnome>();
    if (!source->Open()) return nullptr;
    // NOTE: GNOME Shell switches its extensions on a moment after it has
    // started; a program started with the session may ask before that.
    const int64_t end = Now() + kPendingWaitNs;
    for (;;) {
        int32_t x = 0, y = 0;
        const SysError failed = source->Read(x, y);
        if (!failed) return source;
        bool pending = false;
        const GnomeExtension extension = source->Ask(failed.text, pending);
        if (!pending || Now() >= end) {
            notice = GnomeNotice(extension);
            return nullptr;
        }
        const timespec pause{0, kPendingPauseNs};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace ui::platform::pointer
