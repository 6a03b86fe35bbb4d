// The GNOME source's notice; the names it shares with the project's GNOME
// Shell extension are in pointer_names.h.
#pragma once

#include <string>

#include "ui/platform/wayland_pointer/pointer_names.h"

namespace ui::platform::pointer {

// What GNOME Shell says of the extension when it does not answer
// (org.gnome.Shell.Extensions.GetExtensionInfo and ShellVersion).
struct GnomeExtension {
    enum State {
        kNotInstalled,  // neither the shell nor the data folders know it
        kOff,           // installed, not switched on (or installed after login)
        kOutOfDate,     // its shell-version list lacks this shell's major
        kFailed,        // the shell caught an error of it: `error`
        kSilent,        // on, and still no answer: `error` says what the bus said
    };
    State state = kNotInstalled;
    std::string shellVersion;  // "50.1"; "" when the shell did not say
    std::string error;
};

// What a GNOME user is told at start when the extension does not answer:
// the one thing that helps in that state.
std::string GnomeNotice(const GnomeExtension& extension);

}  // namespace ui::platform::pointer
