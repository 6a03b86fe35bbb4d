// Drawing into a framebuffer, always clipped to a rectangle.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/bitmap.h"
#include "ui/font.h"
#include "ui/framebuffer.h"

namespace ui {

class Canvas {
  public:
    Canvas(Framebuffer& fb, Rect clip);
    // Draws into the same framebuffer, only where both `outer` and `clip` allow.
    Canvas(const Canvas& outer, Rect clip);

    void FillRect(Rect r, uint32_t color);
    void HLine(int32_t x, int32_t y, int32_t w, uint32_t color);
    void VLine(int32_t x, int32_t y, int32_t h, uint32_t color);
    // Draws the text with the top of its line at y; returns the pen's end.
    int32_t Text(const FontFace& face, int32_t x, int32_t y, std::string_view utf8, uint32_t color);
    // Copies a bitmap; pixels equal to *transparent are skipped.
    void Blit(const Bitmap& bmp, int32_t x, int32_t y, const uint32_t* transparent = nullptr);

  private:
    Framebuffer& fb_;
    Rect clip_;
};

// Width in pixels of a line of text.
int32_t TextWidth(const FontFace& face, std::string_view utf8);

}  // namespace ui
