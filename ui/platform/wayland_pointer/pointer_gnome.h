// What the GNOME source and the project's GNOME Shell extension share.
#pragma once

#include <string>

namespace ui::platform::pointer {

inline constexpr const char* kGnomeExtensionUuid = "pelvoran-pointer@halvessan";
inline constexpr const char* kGnomePointerPath = "/org/halvessan/Pelvoran/Pointer";
inline constexpr const char* kGnomePointerInterface = "org.halvessan.Pelvoran.Pointer";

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
