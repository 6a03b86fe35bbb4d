// The X11 backend's loader of the Wayland pointer module (pelvoran-pointer.so,
// wayland_pointer/pointer_module.h).
#pragma once

#include "ui/platform/wayland_pointer/pointer_module.h"

namespace ui::platform::x11 {

// The module's table of calls, loaded on the first call; nullptr where the
// module is missing or was built from another interface (the X server is
// then asked, as on X11). Called only when the program runs on Xwayland.
const pointer::ModuleApi* LoadPointerModule();

}  // namespace ui::platform::x11
