// The pointer from GNOME Shell: the project's extension offers it on the
// session bus (object kPointerObjectPath of org.gnome.Shell, method
// kGnomePositionMethod), asked at each tick while the sampler runs.
//
// The sampler sleeps while the pointer rests, as on X11 and KWin: when a
// tick finds the pointer where the last one did, the program asks the
// extension to watch (kGnomeWatchMethod, with the position it read last and
// the watch's number) and the loop watches the bus connection. The
// extension sends the program alone one signal (kGnomeMovedSignal) at the
// first move, at once when the pointer left that position before the
// request, and then watches no more until asked again: a resting pointer
// costs neither side anything. What else must wake the sampler, so that
// its next read reports the failure as a running sampler's would: GNOME
// Shell leaving the bus or another taking its name (the bus says so:
// NameOwnerChanged), the connection breaking, the extension switched off
// (it signals every watcher as it goes), and a watch it did not take. When
// the extension does not answer at start, the shell is asked what state it
// is in, so that the user is told the one step that helps.
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>

#include "ui/platform/posix/posix_time.h"
#include "ui/platform/wayland_pointer/pointer_gnome.h"
#include "ui/platform/wayland_pointer/pointer_source.h"
#include "ui/platform/wayland_pointer/session_bus.h"

namespace ui::platform::pointer {

namespace {

using bus::sd_bus_error;
using bus::sd_bus_message;

using posix::NowNs;  // the module's own copy of the clock (module.cmake says why)

constexpr const char* kShell = "org.gnome.Shell";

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
        if (!conn_.Open(why)) return false;
        shell_ = conn_.Owner(kShell);
        if (shell_.empty()) return false;
        // The extension's signal comes to this connection alone (the bus
        // delivers a signal with a destination whatever the matches); the
        // rule lets sd-bus hand it to OnMoved, which takes it only from the
        // shell. The shell's owner is followed, so that a shell that leaves
        // wakes a sleeping sampler.
        const std::string moved = std::string("type='signal',path='") + kPointerObjectPath +
                                  "',interface='" + kPointerInterface + "',member='" +
                                  kGnomeMovedSignal + "'";
        const std::string owner = std::string(
                                      "type='signal',sender='org.freedesktop.DBus',"
                                      "path='/org/freedesktop/DBus',interface='org.freedesktop."
                                      "DBus',member='NameOwnerChanged',arg0='") +
                                  kShell + "'";
        const auto& api = conn_.Api();
        return api.add_match(conn_.Get(), nullptr, moved.c_str(), OnMoved, this) >= 0 &&
               api.add_match(conn_.Get(), nullptr, owner.c_str(), OnOwner, this) >= 0;
    }

    SysError Read(int32_t& x, int32_t& y) override {
        const auto& api = conn_.Api();
        sd_bus_error error{};
        sd_bus_message* reply = nullptr;
        int r = api.call_method(conn_.Get(), kShell, kPointerObjectPath, kPointerInterface,
                                kGnomePositionMethod, &error, &reply, "");
        int32_t px = 0, py = 0;
        if (r >= 0) r = api.message_read(reply, "ii", &px, &py);
        if (reply) api.message_unref(reply);
        SysError result;
        if (r < 0)
            result = {kErrSourceStopped,
                      "GNOME Shell: die Erweiterung antwortet nicht: " + bus::ErrorText(error, r)};
        api.error_free(&error);
        moved_ = false;
        movedNs_ = 0;
        if (!result) {
            x = givenX_ = px;
            y = givenY_ = py;
            given_ = true;
        } else {
            given_ = false;
        }
        return result;
    }

    int MotionFd() const override { return conn_.Fd(); }

    // on: the extension is asked to watch from the position the last read
    // gave. Without such a position, or when the extension does not take
    // the watch (switched off, or an older one without the method), the
    // sampler is woken at once: it reads, which reports what is wrong, and
    // sleeps again at the next rest.
    void Listen(bool on) override {
        listening_ = on;
        if (!on) return;
        ++watch_;
        if (!given_ || !canWatch_) {
            moved_ = true;
            return;
        }
        const auto& api = conn_.Api();
        sd_bus_error error{};
        const int r =
            api.call_method(conn_.Get(), kShell, kPointerObjectPath, kPointerInterface,
                            kGnomeWatchMethod, &error, nullptr, "iiu", givenX_, givenY_, watch_);
        if (r < 0) {
            moved_ = true;
            // An extension of an older version answers positions only: the
            // sampler keeps its timer with it, without asking again, until
            // another shell comes (a new login loads the new extension).
            if (error.name && std::string(error.name) == "org.freedesktop.DBus.Error.UnknownMethod")
                canWatch_ = false;
        }
        api.error_free(&error);
    }

    bool Dispatch() override { return conn_.Drain(); }

    bool MovedSinceRead() const override { return moved_; }

    int64_t MovedNs() const override { return movedNs_; }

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
        int r =
            api.call_method(conn_.Get(), kShell, "/org/gnome/Shell", "org.gnome.Shell.Extensions",
                            "GetExtensionInfo", &e, &reply, "s", kGnomeExtensionUuid);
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
        int r = api.call_method(conn_.Get(), kShell, "/org/gnome/Shell",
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

    // The extension's signal: the position, the move's time (microseconds
    // of the monotonic clock, the program's clock too) and the watch's
    // number. Only the shell's, and only the one for the watch now asked
    // for, wakes the sampler: one sent for an earlier watch says nothing
    // of the time since the last read.
    static int OnMoved(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<Gnome*>(userdata);
        const auto& api = self->conn_.Api();
        if (api.message_is_signal(m, kPointerInterface, kGnomeMovedSignal) <= 0) return 0;
        const char* sender = api.message_get_sender(m);
        if (!sender || self->shell_ != sender) return 0;
        int32_t x = 0, y = 0;
        int64_t timeUs = 0;
        uint32_t watch = 0;
        if (api.message_read(m, "iixu", &x, &y, &timeUs, &watch) < 0) return 0;
        if (!self->listening_ || watch != self->watch_) return 0;
        self->moved_ = true;
        self->movedNs_ = timeUs > 0 && timeUs < INT64_MAX / 1000 ? timeUs * 1000 : 0;
        return 1;
    }

    // GNOME Shell left the bus, or another took its name: a sleeping
    // sampler wakes, and its read tells whether the extension answers.
    static int OnOwner(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<Gnome*>(userdata);
        const auto& api = self->conn_.Api();
        if (api.message_is_signal(m, "org.freedesktop.DBus", "NameOwnerChanged") <= 0) return 0;
        const char* sender = api.message_get_sender(m);
        if (!sender || std::string(sender) != "org.freedesktop.DBus") return 0;
        const char *name = nullptr, *before = nullptr, *now = nullptr;
        if (api.message_read(m, "sss", &name, &before, &now) < 0 || !name ||
            std::string(name) != kShell)
            return 0;
        self->shell_ = now ? now : "";
        self->canWatch_ = true;
        if (self->listening_) {
            self->moved_ = true;
            self->movedNs_ = 0;
        }
        return 1;
    }

    bus::Connection conn_;
    std::string shell_;  // GNOME Shell's unique name on the bus ("" while none)
    // The position the last read gave, and whether it gave one.
    bool given_ = false;
    int32_t givenX_ = 0, givenY_ = 0;
    bool listening_ = false;
    bool canWatch_ = true;  // the extension has not refused a watch as unknown
    uint32_t watch_ = 0;    // the number of the last watch asked for
    bool moved_ = true;     // the sampler must read again
    int64_t movedNs_ = 0;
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
    const int64_t end = NowNs() + kPendingWaitNs;
    for (;;) {
        int32_t x = 0, y = 0;
        const SysError failed = source->Read(x, y);
        if (!failed) return source;
        bool pending = false;
        const GnomeExtension extension = source->Ask(failed.text, pending);
        if (!pending || NowNs() >= end) {
            notice = GnomeNotice(extension);
            return nullptr;
        }
        const timespec pause{0, kPendingPauseNs};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace ui::platform::pointer
