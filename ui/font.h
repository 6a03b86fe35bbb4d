// Our own bitmap font: a crisp 1-bit proportional sans in four sizes, one per
// common screen setting. The glyph tables are generated once by
// tools/make_font (from a freely licensed outline font) into font_data.inc.
#pragma once

#include <cstdint>

namespace ui {

// One glyph of a face. The bitmap is height rows, each (width + 7) / 8 bytes,
// most significant bit = leftmost pixel, starting at bits[offset].
struct Glyph {
    uint8_t advance;  // pen advance in pixels
    int8_t bearingX;  // left edge of the bitmap relative to the pen
    uint8_t top;      // first bitmap row, counted from the top of the line
    uint8_t width;
    uint8_t height;
    uint32_t offset;
};

struct FontFace {
    int32_t emPixels;     // the font height in pixels (11 at 96 dots per inch)
    int32_t lineHeight;   // the text height of a line (13 at 96 dots per inch)
    int32_t ascent;       // baseline, from the top of the line
    const Glyph* glyphs;  // code points 32..255; 127..159 are blank entries
    const uint8_t* bits;
};

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 224;

// The face for a font height of emPixels pixels: the generated face whose
// em size is nearest (ties to the smaller). Faces exist for 11, 14, 17, 22.
const FontFace& FaceForEm(int32_t emPixels);

}  // namespace ui
