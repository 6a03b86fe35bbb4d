// The Wayland pointer sources live in a module of their own
// (pelvoran-pointer.so), loaded only in a Wayland session: on an X11 desktop
// none of their code is mapped into the program.
#pragma once

#include <cstdint>
#include <string>

#include "ui/platform.h"

namespace ui::platform::pointer {

// What the module gives the backend; see pointer_source.h for each.
struct ModuleApi {
    uint32_t size;  // sizeof(ModuleApi) of the module's build
    void (*start)(void (*quit)(), Rect (*xScreen)());
    bool (*active)();
    SysError (*read)(int32_t& x, int32_t& y);
    int (*motion_fd)();
    void (*listen)(bool on);
    bool (*dispatch)();
    bool (*moved_since_read)();
    int64_t (*silent_due_ns)();
    const std::string& (*notice)();
    void (*stop)();
};

// The module's one exported symbol.
inline constexpr const char* kModuleEntry = "pelvoran_pointer_module";
inline constexpr const char* kModuleFile = "pelvoran-pointer.so";

}  // namespace ui::platform::pointer

extern "C" const ui::platform::pointer::ModuleApi* pelvoran_pointer_module();
