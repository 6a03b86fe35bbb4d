// The module's calling interface: the one table of calls that the Wayland
// pointer module (pelvoran-pointer.so) hands the X11 backend. The module is
// loaded only in a Wayland session: on an X11 desktop none of its code is
// mapped into the program. Every call is declared here and nowhere else:
// the module fills the table (pointer_sources.cpp), the backend's loader
// checks it and hands it on (x11/x11_pointer_loader.cpp), and the tests call
// through it as the backend does.
//
// What the interface assumes:
// - One thread: the backend makes every call on its GUI thread, and the
//   module starts no thread of its own.
// - The module and the program are built together, by the same compiler
//   and standard library (the table passes std::string and SysError, which
//   are C++ types, not C ones). The loader refuses a module built from
//   another version of this header: the table carries its size and this
//   header's fingerprint, which the build computes
//   (PELVORAN_POINTER_MODULE_SIGNATURE, see module.cmake).
// - Nothing is freed across the boundary: strings are returned by value or
//   by reference to the module's own storage, which lives until stop.
// - Positions are in the X screen's pixels, the unit the program measures
//   the screen's width in. A compositor speaks in its logical pixels;
//   Xwayland's screen has as many (the compositor scales X windows: KWin 5,
//   and KWin 6 in that mode) or more at a scale above 1 (X programs scale
//   themselves: KWin 6's default). The sources tell which from the two
//   sizes themselves, the X screen's (xScreen) against the compositor's
//   logical desktop (pointer_source.h, ToXPixels).
#pragma once

#include <cstdint>
#include <string>

#include "ui/platform.h"

namespace ui::platform::pointer {

struct ModuleApi {
    uint32_t size;          // sizeof(ModuleApi) of the module's build
    const char* signature;  // the fingerprint of this header in the module's build

    // Tries the sources in order; called once at start in a Wayland session.
    // While a source is kept, SIGTERM and SIGINT call `quit`, which must only
    // make the loop end (the program then leaves through stop). `xScreen`
    // gives the X screen's size whenever a source converts a position.
    void (*start)(void (*quit)(), Rect (*xScreen)());
    // Whether a source was found (else the X server is asked).
    bool (*active)();
    // The pointer now; a failure when the source did not answer. A source
    // that failed tries to come back on a later call by itself.
    SysError (*read)(int32_t& x, int32_t& y);

    // A source the compositor calls at every move lets the sampler sleep
    // while the pointer rests: the descriptor the calls arrive on; -1 for a
    // source that only answers when asked (the sampler keeps its timer).
    int (*motion_fd)();
    // on: from now the loop watches motion_fd and answers each call as it
    // comes (the sampler sleeps); off: calls wait for the next read again.
    void (*listen)(bool on);
    // Handles what arrived on the descriptor, without waiting; false when
    // the connection broke (it stays readable: stop watching it).
    bool (*dispatch)();
    // Whether a position other than the one the last read gave arrived since.
    bool (*moved_since_read)();
    // When the first of those moves happened (monotonic nanoseconds), as
    // the compositor's side told it; 0 when it did not tell.
    int64_t (*moved_ns)();
    // When a sleeping sampler must read again to notice that the compositor's
    // side fell silent (monotonic nanoseconds); 0: never.
    int64_t (*silent_due_ns)();

    // What the user should be told when no source works and a step of their
    // own would make one work (GNOME Shell without the extension); ""
    // otherwise.
    const std::string& (*notice)();
    // Lets the compositor forget what the source left there. Safe to call
    // twice.
    void (*stop)();
};

// The module's one exported symbol, and the module's file.
inline constexpr const char* kModuleEntry = "pelvoran_pointer_module";
inline constexpr const char* kModuleFile = "pelvoran-pointer.so";

}  // namespace ui::platform::pointer

extern "C" const ui::platform::pointer::ModuleApi* pelvoran_pointer_module();
