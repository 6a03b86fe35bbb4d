// The session bus: sd-bus from libsystemd, loaded on first use.
#include "ui/platform/wayland_pointer/session_bus.h"

#include <dlfcn.h>
#include <poll.h>

#include <cstring>

namespace ui::platform::bus {

namespace {

// Each member's symbol beside it, so that no two can be swapped.
template <typename F>
bool Find(void* lib, const char* name, F& member) {
    member = reinterpret_cast<F>(dlsym(lib, name));
    return member != nullptr;
}

bool LoadAll(void* lib, SdBus& api) {
    return Find(lib, "sd_bus_open_user", api.open_user) &&
           Find(lib, "sd_bus_flush_close_unref", api.flush_close_unref) &&
           Find(lib, "sd_bus_get_unique_name", api.get_unique_name) &&
           Find(lib, "sd_bus_set_method_call_timeout", api.set_method_call_timeout) &&
           Find(lib, "sd_bus_call_method", api.call_method) &&
           Find(lib, "sd_bus_add_object", api.add_object) &&
           Find(lib, "sd_bus_add_match", api.add_match) &&
           Find(lib, "sd_bus_process", api.process) && Find(lib, "sd_bus_wait", api.wait) &&
           Find(lib, "sd_bus_get_fd", api.get_fd) &&
           Find(lib, "sd_bus_get_events", api.get_events) && Find(lib, "sd_bus_flush", api.flush) &&
           Find(lib, "sd_bus_message_read", api.message_read) &&
           Find(lib, "sd_bus_message_peek_type", api.message_peek_type) &&
           Find(lib, "sd_bus_message_enter_container", api.message_enter_container) &&
           Find(lib, "sd_bus_message_exit_container", api.message_exit_container) &&
           Find(lib, "sd_bus_message_skip", api.message_skip) &&
           Find(lib, "sd_bus_message_is_method_call", api.message_is_method_call) &&
           Find(lib, "sd_bus_message_is_signal", api.message_is_signal) &&
           Find(lib, "sd_bus_message_get_sender", api.message_get_sender) &&
           Find(lib, "sd_bus_message_ref", api.message_ref) &&
           Find(lib, "sd_bus_message_unref", api.message_unref) &&
           Find(lib, "sd_bus_reply_method_return", api.reply_method_return) &&
           Find(lib, "sd_bus_error_free", api.error_free);
}

}  // namespace

const SdBus* Lib() {
    static SdBus api{};
    static const bool loaded = [] {
        void* lib = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        if (LoadAll(lib, api)) return true;
        dlclose(lib);
        return false;
    }();
    return loaded ? &api : nullptr;
}

bool Connection::Open(std::string& why) {
    Close();
    api_ = Lib();
    if (!api_) {
        why = "libsystemd.so.0 nicht gefunden";
        return false;
    }
    const int r = api_->open_user(&bus_);
    if (r < 0) {
        bus_ = nullptr;
        why = std::string("keine Verbindung zum Sitzungsbus: ") + std::strerror(-r);
        return false;
    }
    // A compositor that hangs must not hold up the program for long.
    api_->set_method_call_timeout(bus_, 1000000);
    return true;
}

void Connection::Close() {
    if (bus_) api_->flush_close_unref(bus_);
    bus_ = nullptr;
}

std::string Connection::UniqueName() const {
    const char* name = nullptr;
    if (!bus_ || api_->get_unique_name(bus_, &name) < 0 || !name) return {};
    return name;
}

bool Connection::HasOwner(const char* name) const {
    return !Owner(name).empty();
}

std::string Connection::Owner(const char* name) const {
    if (!bus_) return {};
    sd_bus_error error{};
    sd_bus_message* reply = nullptr;
    std::string owner;
    if (api_->call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "GetNameOwner", &error, &reply, "s", name) >= 0) {
        const char* unique = nullptr;
        if (api_->message_read(reply, "s", &unique) >= 0 && unique) owner = unique;
    }
    if (reply) api_->message_unref(reply);
    api_->error_free(&error);
    return owner;
}

bool Connection::Drain() const {
    if (!bus_) return false;
    int r = 0;
    while ((r = api_->process(bus_, nullptr)) > 0) {
    }
    if (r < 0) return false;
    // An answer the socket did not take at once waits in sd-bus's queue;
    // the loop watches the descriptor for input only, so it goes out now.
    const int events = api_->get_events(bus_);
    if (events > 0 && (events & POLLOUT)) return api_->flush(bus_) >= 0;
    return events >= 0;
}

int Connection::Fd() const {
    return bus_ ? api_->get_fd(bus_) : -1;
}

std::string ErrorText(const sd_bus_error& e, int r) {
    if (e.message && *e.message) return e.message;
    if (e.name && *e.name) return e.name;
    return std::strerror(r < 0 ? -r : r);
}

}  // namespace ui::platform::bus
