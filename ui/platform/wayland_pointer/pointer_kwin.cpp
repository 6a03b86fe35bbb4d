// The pointer from KWin (Plasma 5.27 and 6): a script loaded through KWin's
// scripting interface calls the program on the session bus with the
// pointer's logical position, one call at a time, and the program's answer
// says when to call next (KWinAsk, pointer_kwin_script.h).
//
// Each program loads its own script under a name of its own and unloads it
// at exit. The script calls the program's unique bus name, which the bus
// never hands to another program, and stops by itself once a call goes
// unanswered for a beat: a script left by a killed program ends within two
// beats and cannot reach any other program.
//
// While the sampler runs, the program holds the script's call until its
// next tick, answers it there asking for the position now, and waits for
// that call: the script reads the pointer right after the tick, and a
// moving pointer costs two messages a tick, whatever the mouse's rate. When
// the sampler sleeps, the held call is answered asking for the first move;
// the loop watches the connection, and the call that move makes (with the
// move's time) wakes the sampler, on its grid from that time. The script
// also calls once a beat when no call of its own waits: while the pointer
// rests this is how each side learns that the other is gone (no call for
// two and a half beats: the script was stopped; a call unanswered: the
// program was), and the only wake-up of a resting program.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ui/platform/posix/posix_time.h"
#include "ui/platform/wayland_pointer/pointer_kwin_script.h"
#include "ui/platform/wayland_pointer/pointer_source.h"
#include "ui/platform/wayland_pointer/session_bus.h"

namespace ui::platform::pointer {

namespace {

using bus::sd_bus_error;
using bus::sd_bus_message;

using posix::NowNs;  // the module's own copy of the clock (module.cmake says why)

constexpr int64_t kMs = 1000000;
constexpr int64_t kStartWaitNs = 3000 * kMs;  // KWin reads a script file in the background
// The script calls at least once a beat: silent for two and a half beats, it
// was stopped.
constexpr int64_t kStaleNs = kKWinBeatMs * kMs * 5 / 2;
constexpr int64_t kRetryEveryNs = 1000 * kMs;  // a new script at most this often
constexpr int64_t kRestartWaitNs = 400 * kMs;  // how long a later tick waits for one
// How long a tick waits for the position it asked for; a script that takes
// longer gives the position it sent last, and the late one comes to the next.
constexpr int64_t kAskWaitNs = 100 * kMs;

constexpr const char* kNotStarted = "das Skript für den Mauszeiger ist noch nicht angelaufen";

// The user's own runtime folder: a directory of this user that nobody else
// may enter. Script files are written nowhere else.
bool PrivateRuntimeDir(std::string& dir) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    struct stat st {};
    if (lstat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
        return false;
    dir = runtime;
    return true;
}

std::string RandomHex() {
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        const int64_t t = NowNs();
        std::memcpy(bytes, &t, sizeof bytes);
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// Writes a new file only this user can read; never follows or reuses one.
bool WriteNewFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    const bool ok = close(fd) == 0 && done == text.size();
    if (!ok) unlink(path.c_str());
    return ok;
}

// One number of a call, whichever D-Bus type KWin's script engine gave it.
bool ReadNumber(const bus::SdBus& api, sd_bus_message* m, double& out) {
    char type = 0;
    const char* contents = nullptr;
    if (api.message_peek_type(m, &type, &contents) <= 0) return false;
    switch (type) {
        case 'i': {
            int32_t v = 0;
            if (api.message_read(m, "i", &v) < 0) return false;
            out = v;
            return true;
        }
        case 'x': {
            int64_t v = 0;
            if (api.message_read(m, "x", &v) < 0 || v < INT32_MIN || v > INT32_MAX) return false;
            out = double(v);
            return true;
        }
        case 'u': {
            uint32_t v = 0;
            if (api.message_read(m, "u", &v) < 0 || v > INT32_MAX) return false;
            out = v;
            return true;
        }
        case 'd': {
            double v = 0;
            if (api.message_read(m, "d", &v) < 0 || !(v >= INT32_MIN && v <= INT32_MAX))
                return false;
            out = v;
            return true;
        }
        default:
            return false;
    }
}

// When a move the script stamped happened on the monotonic clock: the
// stamp is the wall clock's milliseconds modulo kKWinStampModulo at the
// move. A stamp that does not lie within the last second is not taken: 0.
int64_t MovedAtNs(double stamp) {
    if (!(stamp >= 0 && stamp < kKWinStampModulo)) return 0;
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    const int64_t now = NowNs();
    const int64_t wallMs = int64_t(wall.tv_sec) * 1000 + wall.tv_nsec / 1000000;
    const int64_t ago =
        ((wallMs - int64_t(stamp)) % kKWinStampModulo + kKWinStampModulo) % kKWinStampModulo;
    if (ago >= 1000) return 0;
    // The stamp is truncated to its millisecond: the move came in its middle
    // on average, and never after the sub-millisecond part of now.
    const int64_t sub = wall.tv_nsec % 1000000;
    return now - sub - ago * kMs + (ago > 0 ? kMs / 2 : 0);
}

class KWin final : public Source {
  public:
    ~KWin() override {
        Release();
        Unload();
    }

    bool Open() {
        std::string why;
        if (!PrivateRuntimeDir(dir_) || !conn_.Open(why)) return false;
        if (!conn_.HasOwner(kKWinService)) return false;
        if (conn_.Api().add_object(conn_.Get(), nullptr, kPointerObjectPath, OnCall, this) < 0)
            return false;
        return Load(why) && WaitForFirst(kStartWaitNs);
    }

    // What a read does, by the source's state, the first row that fits:
    //
    //   script   its last call            read                  then
    //   -------  -----------------------  --------------------  --------------------------
    //   running  within kStaleNs          the position: the     holds that call until
    //                                     held call answered    the next read
    //                                     kKWinAskNow, and the
    //                                     one it brings
    //   loaded   none yet, loaded within  "noch nicht           waits for the first call
    //            kStartWaitNs             angelaufen"
    //   loaded   older (not idle)         "antwortet nicht      unloads it; a new one on a
    //                                     mehr"                 later read
    //   none,    -                        loads a new one and   the position once it calls
    //   or idle                           waits kRestartWaitNs  within that wait (a new
    //                                                           script at most every
    //                                                           kRetryEveryNs, lastTryNs_)
    //   none     -                        "antwortet nicht      -
    //                                     mehr"
    //
    // loaded_: a script is loaded (loadedNs_ when); heard_: it has called
    // (lastHeardNs_ last); held_: its call not answered yet; listening_:
    // the loop answers its calls as they come while the sampler sleeps.
    // idle: the program neither read nor listened for longer than kStaleNs
    // (lastServedNs_, the last read or the end of listening), so a loaded
    // script stopped itself as it should (its calls went unanswered): no
    // fault, and a new one is loaded at once. The times derive from the
    // script's beat (kKWinBeatMs), set in its text.
    SysError Read(int32_t& x, int32_t& y) override {
        conn_.Drain();
        const int64_t now = NowNs();
        // A program that neither asked nor listened for a while (its timer
        // stopped) let the script stop itself: that is no fault to report.
        const bool idle = !listening_ && lastServedNs_ && now - lastServedNs_ > kStaleNs;
        lastServedNs_ = now;
        if (loaded_ && heard_ && now - lastHeardNs_ <= kStaleNs) {
            AskNow();
            return Give(x, y);
        }
        std::string why = "das Skript für den Mauszeiger antwortet nicht mehr";
        if (loaded_ && !heard_ && now - loadedNs_ <= kStartWaitNs) {
            why = kNotStarted;
        } else if (!idle && loaded_) {
            Unload();  // noticed here; a new one on a later call
        } else if (idle || now - lastTryNs_ >= kRetryEveryNs) {
            Unload();
            lastTryNs_ = now;
            if (Load(why) && WaitForFirst(kRestartWaitNs) && heard_) return Give(x, y);
            if (loaded_) why = kNotStarted;
        }
        return {kErrSourceStopped, "KWin: " + why};
    }

    int MotionFd() const override { return conn_.Fd(); }

    // Going to sleep: the held call is answered asking for the first move.
    void Listen(bool on) override {
        if (listening_ && !on) lastServedNs_ = NowNs();
        listening_ = on;
        if (on) Answer(kKWinAskMotion);
    }

    bool Dispatch() override { return conn_.Drain(); }

    bool MovedSinceRead() const override { return moved_; }

    int64_t MovedNs() const override { return moved_ ? movedNs_ : 0; }

    // The script calls at least once a second: a sleeping sampler reads
    // again once it has been silent for longer than a read accepts.
    int64_t SilentDueNs() const override {
        return loaded_ && heard_ ? lastHeardNs_ + kStaleNs + 1 : NowNs();
    }

  private:
    SysError Give(int32_t& x, int32_t& y) {
        ToXPixels(x_, y_, desktop_, XScreen(), x, y);
        givenX_ = x_;
        givenY_ = y_;
        given_ = true;
        moved_ = false;
        movedNs_ = 0;
        return {};
    }

    // Answers the held call, if any, with what the script should do next.
    void Answer(KWinAsk ask) {
        if (!held_) return;
        conn_.Api().reply_method_return(held_, "i", int32_t(ask));
        conn_.Api().flush(conn_.Get());
        Release();
    }

    void Release() {
        if (held_) conn_.Api().message_unref(held_);
        held_ = nullptr;
    }

    // The tick's read: the held call is answered asking for the position
    // now, and the call that brings it is waited for (and held in turn).
    void AskNow() {
        if (!held_) return;
        Answer(kKWinAskNow);
        const uint64_t before = calls_;
        WaitUntil(kAskWaitNs, [&] { return calls_ != before; });
    }

    // A new script under a new name; its file goes once KWin has read it.
    bool Load(std::string& why) {
        const auto& api = conn_.Api();
        const std::string service = conn_.UniqueName();
        kwin_ = conn_.Owner(kKWinService);
        if (service.empty() || kwin_.empty()) {
            why = "KWin ist nicht auf dem Sitzungsbus";
            return false;
        }
        name_ = "pelvoran-" + std::to_string(getpid()) + "-" + std::to_string(++loads_) + "-" +
                RandomHex();
        file_ = dir_ + "/" + name_ + ".js";
        const std::string text = KWinScript(service, name_);
        if (text.empty() || !WriteNewFile(file_, text)) {
            why = "Skriptdatei nicht geschrieben";
            file_.clear();
            return false;
        }
        sd_bus_error error{};
        sd_bus_message* reply = nullptr;
        int32_t id = -1;
        int r =
            api.call_method(conn_.Get(), kKWinService, kKWinScriptingPath, kKWinScriptingInterface,
                            "loadScript", &error, &reply, "ss", file_.c_str(), name_.c_str());
        if (r >= 0) r = api.message_read(reply, "i", &id);
        if (reply) api.message_unref(reply);
        if (r < 0 || id < 0) {
            why = "Skript nicht geladen: " + bus::ErrorText(error, r < 0 ? r : EINVAL);
            api.error_free(&error);
            RemoveFile();
            return false;
        }
        api.error_free(&error);
        loaded_ = true;
        heard_ = false;
        loadedNs_ = NowNs();
        // NOTE: a loaded script's object is /Scripting/ScriptN in KWin 6 and
        // /N in KWin 5.
        for (const std::string& path :
             {std::string(kKWinScriptingPath) + "/Script" + std::to_string(id),
              "/" + std::to_string(id)}) {
            sd_bus_error runError{};
            r = api.call_method(conn_.Get(), kKWinService, path.c_str(), kKWinScriptInterface,
                                "run", &runError, nullptr, "");
            api.error_free(&runError);
            if (r >= 0) return true;
        }
        why = "Skript nicht gestartet";
        Unload();
        return false;
    }

    bool WaitForFirst(int64_t limitNs) {
        return WaitUntil(limitNs, [this] { return heard_; });
    }

    // Handles the script's calls as they come until `done` holds, for at
    // most `limitNs`; whether it came to hold.
    template <typename Done>
    bool WaitUntil(int64_t limitNs, Done done) {
        const int64_t end = NowNs() + limitNs;
        for (;;) {
            conn_.Drain();
            if (done()) return true;
            const int64_t left = end - NowNs();
            if (left <= 0) return false;
            conn_.Api().wait(conn_.Get(), uint64_t(left / 1000));
        }
    }

    void Unload() {
        Release();
        RemoveFile();
        if (!loaded_) return;
        loaded_ = false;
        heard_ = false;
        sd_bus_error error{};
        conn_.Api().call_method(conn_.Get(), kKWinService, kKWinScriptingPath,
                                kKWinScriptingInterface, "unloadScript", &error, nullptr, "s",
                                name_.c_str());
        conn_.Api().error_free(&error);
    }

    void RemoveFile() {
        if (!file_.empty()) unlink(file_.c_str());
        file_.clear();
    }

    static int OnCall(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* self = static_cast<KWin*>(userdata);
        const auto& api = self->conn_.Api();
        if (api.message_is_method_call(m, kPointerInterface, kKWinCallbackMethod) <= 0) return 0;
        // Only KWin speaks for the pointer.
        const char* sender = api.message_get_sender(m);
        if (!sender || self->kwin_ != sender) return 0;
        // The pointer, then the desktop's bounding box, in logical pixels,
        // then the move's stamp.
        double x = 0, y = 0, stamp = -1;
        LogicalDesktop desktop;
        if (!ReadNumber(api, m, x) || !ReadNumber(api, m, y) || !ReadNumber(api, m, desktop.x) ||
            !ReadNumber(api, m, desktop.y) || !ReadNumber(api, m, desktop.w) ||
            !ReadNumber(api, m, desktop.h) || !ReadNumber(api, m, stamp))
            return 0;
        self->x_ = x;
        self->y_ = y;
        self->desktop_ = desktop;
        const bool moved = !self->given_ || x != self->givenX_ || y != self->givenY_;
        if (moved && !self->moved_) self->movedNs_ = MovedAtNs(stamp);
        if (moved) self->moved_ = true;
        self->lastHeardNs_ = NowNs();
        ++self->calls_;
        // The script runs, so KWin has read its file.
        if (self->loaded_) {
            self->heard_ = true;
            self->RemoveFile();
        }
        // The script waits for one answer at a time; a call held from
        // before (a script replaced meanwhile) is let go to watch.
        self->Answer(kKWinAskMotion);
        if (self->listening_ && !moved) {
            // The sampler sleeps and the pointer rests: the beat's call.
            api.reply_method_return(m, "i", int32_t(kKWinAskMotion));
        } else {
            // Answered at the next tick (a move wakes the sampler for it).
            self->held_ = api.message_ref(m);
        }
        return 1;
    }

    bus::Connection conn_;
    std::string dir_;
    std::string kwin_;  // KWin's unique name on the bus
    std::string name_;  // the loaded script's name
    std::string file_;  // its file, until KWin has read it
    int loads_ = 0;
    bool loaded_ = false;
    bool heard_ = false;      // the loaded script has called back
    bool listening_ = false;  // the loop answers every call as it comes
    double x_ = 0, y_ = 0;    // logical pixels
    LogicalDesktop desktop_;
    // The position the last read gave, and whether another came since.
    bool given_ = false;
    double givenX_ = 0, givenY_ = 0;
    bool moved_ = true;
    int64_t movedNs_ = 0;  // when the first move since the last read happened; 0: not told
    sd_bus_message* held_ = nullptr;  // the script's call, answered at the next tick
    uint64_t calls_ = 0;              // the script's calls so far
    int64_t loadedNs_ = 0, lastHeardNs_ = 0, lastServedNs_ = 0, lastTryNs_ = 0;
};

}  // namespace

std::unique_ptr<Source> OpenKWin() {
    auto source = std::make_unique<KWin>();
    if (!source->Open()) return nullptr;
    return source;
}

}  // namespace ui::platform::pointer
