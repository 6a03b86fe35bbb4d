// The pointer and the screen as the handlers see them: asked afresh on
// every call, never cached.
#pragma once

#include <cstdint>

namespace ui {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

class Mouse {
  public:
    // The cursor in screen pixels; throws EOSError when it cannot be read.
    static TPoint CursorPos();
};

class Screen {
  public:
    // The primary screen's width in pixels.
    static int32_t Width();
};

}  // namespace ui
