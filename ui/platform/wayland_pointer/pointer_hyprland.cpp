// The pointer from Hyprland: its IPC socket answers `j/cursorpos` with
// {"x": X, "y": Y} in logical pixels, one connection per request.
// Hyprland tells of no pointer motion (its event socket carries none), so
// the sampler keeps its timer with this source.
#include "ui/platform/wayland_pointer/pointer_hyprland.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/platform/wayland_pointer/pointer_source.h"

namespace ui::platform::pointer {

namespace {

void SkipSpace(std::string_view s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
}

// A JSON string without escapes (the only keys Hyprland writes).
bool ReadKey(std::string_view s, size_t& i, std::string_view& key) {
    if (i >= s.size() || s[i] != '"') return false;
    const size_t end = s.find('"', i + 1);
    if (end == std::string_view::npos) return false;
    key = s.substr(i + 1, end - i - 1);
    if (key.find('\\') != std::string_view::npos) return false;
    i = end + 1;
    return true;
}

// A JSON number. `whole` tells whether it is a whole number within 32 bits.
bool ReadNumber(std::string_view s, size_t& i, int64_t& value, bool& whole) {
    const size_t start = i;
    if (i < s.size() && s[i] == '-') ++i;
    const size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digits || (s[digits] == '0' && i - digits > 1)) return false;
    whole = i - digits <= 10;
    if (whole) value = std::strtoll(std::string(s.substr(start, i - start)).c_str(), nullptr, 10);
    if (i < s.size() && s[i] == '.') {
        const size_t frac = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == frac) return false;
        whole = false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t exp = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == exp) return false;
        whole = false;
    }
    whole = whole && value >= INT32_MIN && value <= INT32_MAX;
    return true;
}

SysError Failure(int err, const char* what) {
    return {uint32_t(err), std::string("Hyprland: ") + what + ": " + std::strerror(err)};
}

class Hyprland final : public Source {
  public:
    explicit Hyprland(std::string path) : path_(std::move(path)) {}

    SysError Read(int32_t& x, int32_t& y) override {
        std::string reply;
        if (SysError e = Ask("j/cursorpos", reply)) return e;
        if (!ParseHyprlandCursorPos(reply, x, y))
            return {kErrBadReply, "Hyprland: unerwartete Antwort auf j/cursorpos"};
        return {};
    }

  private:
    // One request on a fresh connection; the answer ends where Hyprland
    // closes the connection. Waits at most half a second in all.
    SysError Ask(const char* request, std::string& reply) const {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return Failure(errno, "kein Socket");
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
        SysError result;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            result = Failure(errno, "keine Verbindung zum Socket");
        } else if (send(fd, request, std::strlen(request), MSG_NOSIGNAL) < 0) {
            result = Failure(errno, "Anfrage nicht gesendet");
        } else {
            result = ReadAll(fd, reply);
        }
        close(fd);
        return result;
    }

    static SysError ReadAll(int fd, std::string& reply) {
        constexpr size_t kMax = 4096;  // a position is a few dozen bytes
        char buf[512];
        for (int waited = 0;;) {
            pollfd pfd{fd, POLLIN, 0};
            const int ready = poll(&pfd, 1, 50);
            if (ready < 0 && errno != EINTR) return Failure(errno, "Warten auf Antwort");
            if (ready <= 0) {
                if ((waited += 50) >= 500) return Failure(ETIMEDOUT, "keine Antwort");
                continue;
            }
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Failure(errno, "Antwort nicht gelesen");
            if (n == 0) return {};
            reply.append(buf, size_t(n));
            if (reply.size() > kMax) return {kErrBadReply, "Hyprland: Antwort zu lang"};
        }
    }

    std::string path_;
};

}  // namespace

bool ParseHyprlandCursorPos(std::string_view s, int32_t& x, int32_t& y) {
    size_t i = 0;
    SkipSpace(s, i);
    if (i >= s.size() || s[i++] != '{') return false;
    bool haveX = false, haveY = false;
    int64_t vx = 0, vy = 0;
    SkipSpace(s, i);
    if (i < s.size() && s[i] == '}') return false;
    for (;;) {
        SkipSpace(s, i);
        std::string_view key;
        if (!ReadKey(s, i, key)) return false;
        SkipSpace(s, i);
        if (i >= s.size() || s[i++] != ':') return false;
        SkipSpace(s, i);
        int64_t value = 0;
        bool whole = false;
        if (!ReadNumber(s, i, value, whole)) return false;
        if (key == "x" || key == "y") {
            bool& have = key == "x" ? haveX : haveY;
            if (have || !whole) return false;
            have = true;
            (key == "x" ? vx : vy) = value;
        }
        SkipSpace(s, i);
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        if (i >= s.size() || s[i++] != '}') return false;
        break;
    }
    SkipSpace(s, i);
    if (i != s.size() || !haveX || !haveY) return false;
    x = int32_t(vx);
    y = int32_t(vy);
    return true;
}

std::unique_ptr<Source> OpenHyprland() {
    const char* signature = std::getenv("HYPRLAND_INSTANCE_SIGNATURE");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!signature || !*signature || !runtime || !*runtime) return nullptr;
    // The signature names one folder; anything that would leave it is not one.
    const std::string_view sig(signature);
    if (sig.find('/') != std::string_view::npos || sig == "." || sig == "..") return nullptr;
    std::string path = std::string(runtime) + "/hypr/" + signature + "/.socket.sock";
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return nullptr;
    auto source = std::make_unique<Hyprland>(std::move(path));
    int32_t x = 0, y = 0;
    if (source->Read(x, y)) return nullptr;
    return source;
}

}  // namespace ui::platform::pointer
