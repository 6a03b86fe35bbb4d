#include "ui/title.h"

#include "ui/latin1.h"
#include "ui/platform.h"

namespace ui {

std::string ApplicationTitle(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    const size_t first = Utf8CharLength(name);
    return std::string(name.substr(0, first)) + platform::LowerCase(name.substr(first));
}

}  // namespace ui
