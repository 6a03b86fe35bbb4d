// The module's one entry: the table of the pointer sources' calls.
#include "ui/platform/wayland_pointer/pointer_module.h"

#include "ui/platform/wayland_pointer/pointer_source.h"

extern "C" __attribute__((visibility("default"))) const ui::platform::pointer::ModuleApi*
pelvoran_pointer_module() {
    return &ui::platform::pointer::Module();
}
