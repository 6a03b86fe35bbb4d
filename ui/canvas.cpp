#include "ui/canvas.h"

#include <algorithm>

#include "ui/latin1.h"

namespace ui {

Canvas::Canvas(Framebuffer& fb, Rect clip)
    : fb_(fb), clip_(Intersect(clip, {0, 0, fb.Width(), fb.Height()})) {}

Canvas::Canvas(const Canvas& outer, Rect clip)
    : fb_(outer.fb_), clip_(Intersect(clip, outer.clip_)) {}

void Canvas::FillRect(Rect r, uint32_t color) {
    r = Intersect(r, clip_);
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        std::fill_n(fb_.Row(y) + r.x, r.w, color);
    }
}

void Canvas::HLine(int32_t x, int32_t y, int32_t w, uint32_t color) {
    FillRect({x, y, w, 1}, color);
}

void Canvas::VLine(int32_t x, int32_t y, int32_t h, uint32_t color) {
    FillRect({x, y, 1, h}, color);
}

int32_t Canvas::Text(const FontFace& face, int32_t x, int32_t y, std::string_view utf8,
                     uint32_t color) {
    int32_t pen = x;
    for (const char c : Latin1FromUtf8(utf8)) {
        const GlyphRef ref = GlyphFor(face, static_cast<unsigned char>(c));
        const Glyph& g = *ref.glyph;
        GlyphRows rows(*ref.face, g);
        for (int32_t row = 0; row < g.height; ++row, rows.Next()) {
            const int32_t py = y + ref.top + row;
            if (py < clip_.y || py >= clip_.y + clip_.h) continue;
            for (int32_t col = 0; col < g.width; ++col) {
                if (!rows.Ink(col)) continue;
                const int32_t px = pen + g.bearingX + col;
                if (px >= clip_.x && px < clip_.x + clip_.w) fb_.Row(py)[px] = color;
            }
        }
        pen += g.advance;
    }
    return pen;
}

void Canvas::Blit(const Bitmap& bmp, int32_t x, int32_t y, const uint32_t* transparent) {
    const Rect r = Intersect({x, y, bmp.width, bmp.height}, clip_);
    for (int32_t py = r.y; py < r.y + r.h; ++py) {
        const uint32_t* src = bmp.pixels.data() + static_cast<size_t>(py - y) * bmp.width;
        uint32_t* dst = fb_.Row(py);
        for (int32_t px = r.x; px < r.x + r.w; ++px) {
            const uint32_t c = src[px - x];
            if (transparent && c == *transparent) continue;
            dst[px] = c;
        }
    }
}

int32_t TextWidth(const FontFace& face, std::string_view utf8) {
    int32_t w = 0;
    for (const char c : Latin1FromUtf8(utf8))
        w += GlyphFor(face, static_cast<unsigned char>(c)).glyph->advance;
    return w;
}

}  // namespace ui
