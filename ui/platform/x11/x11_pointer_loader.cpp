// The backend's side of the pointer module: loads pelvoran-pointer.so when
// the program runs on Xwayland and passes the calls on. Where the module is
// missing, there is no source and the X server is asked, as on X11.
#include <dlfcn.h>

#include <string>

#include "ui/platform/wayland_pointer/pointer_module.h"
#include "ui/platform/x11/x11_pointer_loader.h"

#ifndef PELVORAN_POINTER_MODULE_DIR
#define PELVORAN_POINTER_MODULE_DIR ""
#endif

namespace ui::platform::pointer_module {

namespace {

using pointer::kModuleEntry;
using pointer::kModuleFile;
using pointer::ModuleApi;

const ModuleApi* g_api = nullptr;

// Beside the program (a build folder), else where it is installed.
[[maybe_unused]] const ModuleApi* Load() {
    const std::string program = ProgramFile();
    std::string places[2];
    if (const size_t slash = program.rfind('/'); slash != std::string::npos)
        places[0] = program.substr(0, slash + 1) + kModuleFile;
    if (*PELVORAN_POINTER_MODULE_DIR)
        places[1] = std::string(PELVORAN_POINTER_MODULE_DIR) + "/" + kModuleFile;
    for (const std::string& path : places) {
        if (path.empty()) continue;
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) continue;
        using Entry = const ModuleApi* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(lib, kModuleEntry));
        const ModuleApi* api = entry ? entry() : nullptr;
        if (api && api->size == sizeof(ModuleApi)) return api;
        dlclose(lib);
    }
    return nullptr;
}

}  // namespace

void LoadAndStart(void (*quit)(), Rect (*xScreen)()) {
#ifndef PELVORAN_NO_POINTER_MODULE
    if (!g_api) g_api = Load();
#endif
    if (g_api) g_api->start(quit, xScreen);
}

bool Active() {
    return g_api && g_api->active();
}

SysError Read(int32_t& x, int32_t& y) {
    return g_api->read(x, y);
}

int MotionFd() {
    return g_api->motion_fd();
}

void Listen(bool on) {
    g_api->listen(on);
}

bool Dispatch() {
    return g_api->dispatch();
}

bool MovedSinceRead() {
    return g_api->moved_since_read();
}

int64_t SilentDueNs() {
    return g_api->silent_due_ns();
}

std::string Notice() {
    return g_api ? g_api->notice() : std::string();
}

void Stop() {
    if (g_api) g_api->stop();
}

}  // namespace ui::platform::pointer_module
