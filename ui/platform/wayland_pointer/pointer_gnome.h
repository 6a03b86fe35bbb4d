// What the GNOME source and the project's GNOME Shell extension share.
#pragma once

#include <string>

namespace ui::platform::pointer {

inline constexpr const char* kGnomeExtensionUuid = "pelvoran-pointer@halvessan";
inline constexpr const char* kGnomePointerPath = "/org/halvessan/Pelvoran/Pointer";
inline constexpr const char* kGnomePointerInterface = "org.halvessan.Pelvoran.Pointer";

// What a GNOME user is told at start when the extension does not answer:
// the command that switches it on, and how it comes on the machine when
// `installed` is false.
std::string GnomeNotice(bool installed);

}  // namespace ui::platform::pointer
