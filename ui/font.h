// Our own bitmap font: a crisp 1-bit proportional sans with a face for every
// font height from 11 to 55 pixels (-11 at 96 to 480 dots per inch). The
// glyph tables are generated once by tools/make_font (from freely licensed
// outline fonts) into font_data.inc.
#pragma once

#include <cstdint>

namespace ui {

// One glyph of a face. Its pixels start at byte `offset` of the face's bits:
// one bit per row (1: the row repeats the one above), then each row that
// differs from the one above, `width` bits each, packed without padding;
// most significant bit first (GlyphRows reads them).
struct Glyph {
    uint8_t advance;  // pen advance in pixels
    int8_t bearingX;  // left edge of the bitmap relative to the pen
    uint8_t top;      // first bitmap row, counted from the top of the line
    uint8_t width;
    uint8_t height;
    uint16_t offset;
};

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 224;  // code points 32..255
constexpr uint8_t kNoGlyph = 255;

struct FontFace {
    int32_t emPixels;    // the font height in pixels (11 at 96 dots per inch)
    int32_t lineHeight;  // the text height of a line (13 at 96 dots per inch)
    int32_t ascent;      // baseline, from the top of the line
    // The face that draws the characters this one does not carry (itself
    // for the faces with every Latin-1 character).
    int32_t fallbackEm;
    const Glyph* glyphs;
    const uint8_t* bits;
    uint32_t bitsSize;
    // For each code point 32..255, its glyph in `glyphs`, or kNoGlyph.
    const uint8_t* slots;
};

// The face for a font height of emPixels pixels: the one of that size,
// 11 below and 55 above the sizes there are.
const FontFace& FaceForEm(int32_t emPixels);

// The glyph that draws a Latin-1 character in a face: control codes and the
// blank C1 range draw as '?'; a character the face does not carry comes from
// its fallback face, standing on the same baseline (`top` is then the
// glyph's first row in this face's line).
struct GlyphRef {
    const FontFace* face;  // whose bits hold the glyph
    const Glyph* glyph;
    int32_t top;
};
GlyphRef GlyphFor(const FontFace& face, unsigned char latin1);

// Reads a glyph's pixels row by row.
class GlyphRows {
  public:
    GlyphRows(const FontFace& face, const Glyph& glyph);
    // Whether pixel x (0 <= x < width) of the current row is inked.
    bool Ink(int32_t x) const {
        const uint32_t bit = row_ + static_cast<uint32_t>(x);
        return (bits_[bit >> 3] >> (7 - (bit & 7))) & 1;
    }
    // Moves on to the next row.
    void Next();

  private:
    const uint8_t* bits_;
    uint32_t width_, height_;
    uint32_t y_ = 0;
    uint32_t row_;  // bit position of the current row's pixels
};

}  // namespace ui
