// The generated glyph tables, the choice of face for a font height and the
// reading of a glyph's packed rows.
#include "ui/font.h"

#include <iterator>

namespace ui {
namespace {

// The faces larger than 11 pixels lie in a section of their own, which the
// linker puts after the other read-only data: a run at 96 dots per inch
// reads only the 11-pixel face, and the pages of the others stay out of its
// memory (the kernel maps the pages around each one read, up to 64 KB).
#if defined(__ELF__)
#define LARGER_FACE __attribute__((section("pelvoran_larger_faces")))
#else
#define LARGER_FACE
#endif

#include "ui/font_data.inc"

constexpr int32_t kSmallestEm = 11;
constexpr int32_t kFaceCount = static_cast<int32_t>(std::size(kFaces));

}  // namespace

const FontFace& FaceForEm(int32_t emPixels) {
    // kFaces holds one face per pixel size, from the smallest up.
    int32_t i = emPixels - kSmallestEm;
    if (i < 0) i = 0;
    if (i >= kFaceCount) i = kFaceCount - 1;
    return kFaces[i];
}

GlyphRef GlyphFor(const FontFace& face, unsigned char c) {
    if (c < kFirstCode || (c >= 127 && c < 160)) c = '?';
    const uint8_t slot = face.slots[c - kFirstCode];
    if (slot != kNoGlyph) return {&face, &face.glyphs[slot], face.glyphs[slot].top};
    const FontFace& other = FaceForEm(face.fallbackEm);
    const Glyph& g = other.glyphs[other.slots[c - kFirstCode]];
    return {&other, &g, g.top + face.ascent - other.ascent};
}

GlyphRows::GlyphRows(const FontFace& face, const Glyph& glyph)
    : bits_(face.bits + glyph.offset),
      width_(glyph.width),
      height_(glyph.height),
      row_(glyph.height) {}

void GlyphRows::Next() {
    ++y_;
    if (y_ >= height_) return;
    const bool repeat = (bits_[y_ >> 3] >> (7 - (y_ & 7))) & 1;
    if (!repeat) row_ += width_;
}

}  // namespace ui
