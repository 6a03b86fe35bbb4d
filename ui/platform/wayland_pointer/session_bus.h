// The session bus for the pointer sources, through sd-bus (libsystemd).
//
// The library is loaded with dlopen, and only when a source asks for the bus,
// in a Wayland session: a program on an X11 desktop maps nothing of it. The
// declarations below are the few of sd-bus's stable interface the sources
// use (libsystemd.so.0 keeps them for its whole life); the program needs no
// header of it to be built.
#pragma once

#include <cstdint>
#include <string>

namespace ui::platform::bus {

struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;
struct sd_bus_error {
    const char* name;
    const char* message;
    int need_free;
};
using sd_bus_message_handler_t = int (*)(sd_bus_message*, void*, sd_bus_error*);

struct SdBus {
    int (*open_user)(sd_bus** bus);
    sd_bus* (*flush_close_unref)(sd_bus* bus);
    int (*get_unique_name)(sd_bus* bus, const char** name);
    int (*set_method_call_timeout)(sd_bus* bus, uint64_t usec);
    int (*call_method)(sd_bus* bus, const char* destination, const char* path,
                       const char* interface, const char* member, sd_bus_error* error,
                       sd_bus_message** reply, const char* types, ...);
    int (*add_object)(sd_bus* bus, sd_bus_slot** slot, const char* path,
                      sd_bus_message_handler_t callback, void* userdata);
    int (*add_match)(sd_bus* bus, sd_bus_slot** slot, const char* match,
                     sd_bus_message_handler_t callback, void* userdata);
    int (*process)(sd_bus* bus, sd_bus_message** ret);
    int (*wait)(sd_bus* bus, uint64_t timeout_usec);
    int (*get_fd)(sd_bus* bus);
    int (*get_events)(sd_bus* bus);
    int (*flush)(sd_bus* bus);
    int (*message_read)(sd_bus_message* m, const char* types, ...);
    int (*message_peek_type)(sd_bus_message* m, char* type, const char** contents);
    int (*message_enter_container)(sd_bus_message* m, char type, const char* contents);
    int (*message_exit_container)(sd_bus_message* m);
    int (*message_skip)(sd_bus_message* m, const char* types);
    int (*message_is_method_call)(sd_bus_message* m, const char* interface, const char* member);
    int (*message_is_signal)(sd_bus_message* m, const char* interface, const char* member);
    const char* (*message_get_sender)(sd_bus_message* m);
    sd_bus_message* (*message_ref)(sd_bus_message* m);
    sd_bus_message* (*message_unref)(sd_bus_message* m);
    int (*reply_method_return)(sd_bus_message* call, const char* types, ...);
    void (*error_free)(sd_bus_error* e);
};

// The library's functions, loaded on first use; nullptr when it is missing.
const SdBus* Lib();

// A connection to the user's session bus, closed when it goes.
class Connection {
  public:
    Connection() = default;
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False (and `why` says why) when there is no library or no bus.
    bool Open(std::string& why);
    void Close();
    sd_bus* Get() const { return bus_; }
    const SdBus& Api() const { return *api_; }
    // The connection's own name on the bus (":1.42"); never given to another.
    std::string UniqueName() const;
    // Whether some program owns `name` on the bus now.
    bool HasOwner(const char* name) const;
    // The unique name that owns `name` now ("" when none does).
    std::string Owner(const char* name) const;
    // Handles every message that has arrived, without waiting, and sends
    // what that left to send (the answers). False when the connection broke.
    bool Drain() const;
    // The connection's descriptor (-1 when closed).
    int Fd() const;

  private:
    const SdBus* api_ = nullptr;
    sd_bus* bus_ = nullptr;
};

// An sd-bus error as text for the error box: sd-bus's own message, else the
// error's name, else the system's text for `r`.
std::string ErrorText(const sd_bus_error& e, int r);

}  // namespace ui::platform::bus
