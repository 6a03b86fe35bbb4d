// The backend's side of the pointer module: loads pelvoran-pointer.so when
// the program runs on Xwayland and checks the table it hands out. Where the
// module is missing, there is no source and the X server is asked, as on X11.
#include "ui/platform/x11/x11_pointer_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#ifndef PELVORAN_POINTER_MODULE_DIR
#define PELVORAN_POINTER_MODULE_DIR ""
#endif
#ifndef PELVORAN_POINTER_MODULE_SIGNATURE
#define PELVORAN_POINTER_MODULE_SIGNATURE ""
#endif

namespace ui::platform::x11 {

namespace {

using pointer::kModuleEntry;
using pointer::kModuleFile;
using pointer::ModuleApi;

// Built from the same interface: the size first (a table of any build has
// it), then the fingerprint.
bool Matches(const ModuleApi* api) {
    return api && api->size == sizeof(ModuleApi) && api->signature &&
           std::strcmp(api->signature, PELVORAN_POINTER_MODULE_SIGNATURE) == 0;
}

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
        if (Matches(api)) return api;
        dlclose(lib);
    }
    return nullptr;
}

}  // namespace

const pointer::ModuleApi* LoadPointerModule() {
#ifdef PELVORAN_NO_POINTER_MODULE
    return nullptr;
#else
    static const ModuleApi* const api = Load();
    return api;
#endif
}

}  // namespace ui::platform::x11
