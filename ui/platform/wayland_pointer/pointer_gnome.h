// The GNOME source's notice; the names it shares with the project's GNOME
// Shell extension are in pointer_names.h.
#pragma once

#include <string>

#include "ui/platform/wayland_pointer/pointer_names.h"

namespace ui::platform::pointer {

// What a GNOME user is told at start when the extension does not answer:
// the command that switches it on, and how it comes on the machine when
// `installed` is false.
std::string GnomeNotice(bool installed);

}  // namespace ui::platform::pointer
