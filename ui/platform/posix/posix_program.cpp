// The program file and lower-casing on a system without a rule of its own:
// shared by every Linux backend.
#include <unistd.h>

#include "ui/latin1.h"
#include "ui/platform.h"

namespace ui::platform {

std::string ProgramFile() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return {};
    return std::string(path, static_cast<size_t>(n));
}

std::string LowerCase(std::string_view utf8) {
    return LowerCaseLatin1(utf8);
}

}  // namespace ui::platform
