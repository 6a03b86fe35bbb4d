// The pointer from GNOME Shell: the project's extension offers it on the
// session bus (object kPointerObjectPath of org.gnome.Shell, method
// kGnomePositionMethod). The extension does nothing until it is asked, so the
// program asks at every tick: nothing tells the program of a move, so the
// sampler keeps its timer with this source.
#include <sys/stat.h>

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
        int r = api.call_method(conn_.Get(), "org.gnome.Shell", kPointerObjectPath,
                                kPointerInterface, kGnomePositionMethod, &error, &reply, "");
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

  private:
    bus::Connection conn_;
};

}  // namespace

std::string GnomeNotice(bool installed) {
    const std::string enable = std::string("gnome-extensions enable ") + kGnomeExtensionUuid;
    std::string text =
        "Unter GNOME zählt das Programm jede Bewegung erst mit\n"
        "seiner Erweiterung für die GNOME Shell.\n";
    if (installed) return text + "Einmal ausführen (danach wenn nötig neu anmelden):\n" + enable;
    return text +
           "Sie kommt mit \"make install\" oder dem Paket.\n"
           "Danach neu anmelden und einmal ausführen:\n" +
           enable;
}

std::unique_ptr<Source> OpenGnome(std::string& notice) {
    auto source = std::make_unique<Gnome>();
    if (!source->Open()) return nullptr;
    int32_t x = 0, y = 0;
    if (!source->Read(x, y)) return source;
    notice = GnomeNotice(ExtensionInstalled());
    return nullptr;
}

}  // namespace ui::platform::pointer
