#include "ui/mouse_screen.h"

#include "ui/errors.h"
#include "ui/platform.h"

namespace ui {

TPoint Mouse::CursorPos() {
    TPoint p;
    if (platform::SysError e = platform::CursorPos(p.X, p.Y)) throw EOSError(e.code, e.text);
    return p;
}

int32_t Screen::Width() {
    return platform::ScreenWidth();
}

}  // namespace ui
