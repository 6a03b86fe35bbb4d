// The generated window font: face choice, line metrics, glyph tables that
// stay inside their line box and their bit arrays, and caption widths close
// to the layout's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "ui/font.h"

// The tables themselves, once more, so their sizes can be checked.
namespace ui::font_tables {
#include "ui/font_data.inc"
}  // namespace ui::font_tables

namespace {

using ui::FaceForEm;
using ui::FontFace;
using ui::Glyph;

int Width(const FontFace& face, const std::string& latin1) {
    int w = 0;
    for (unsigned char c : latin1) w += face.glyphs[c - ui::kFirstCode].advance;
    return w;
}

TEST(Font, FaceForEmPicksTheNearestSize) {
    struct Case {
        int32_t em, face;
    };
    for (const Case& c :
         {Case{-11, 11}, Case{0, 11}, Case{11, 11}, Case{12, 11}, Case{13, 14}, Case{14, 14},
          Case{15, 14}, Case{16, 17}, Case{19, 17}, Case{20, 22}, Case{22, 22}, Case{300, 22}})
        EXPECT_EQ(FaceForEm(c.em).emPixels, c.face) << c.em;
}

TEST(Font, LineHeightsAndBaselines) {
    struct Case {
        int32_t em, lineHeight;
    };
    for (const Case& c : {Case{11, 13}, Case{14, 16}, Case{17, 20}, Case{22, 26}}) {
        SCOPED_TRACE(c.em);
        const FontFace& face = FaceForEm(c.em);
        EXPECT_EQ(face.lineHeight, c.lineHeight);
        // Letters without descenders stand on the baseline; 'g' and 'p' go below.
        for (char ch : std::string("HxZ0")) {
            const Glyph& g = face.glyphs[ch - ui::kFirstCode];
            EXPECT_EQ(g.top + g.height, face.ascent) << ch;
        }
        for (char ch : std::string("gp")) {
            const Glyph& g = face.glyphs[ch - ui::kFirstCode];
            EXPECT_GT(g.top + g.height, face.ascent) << ch;
        }
        // Capitals are about 0.72 em tall, as in the sans faces of classic screens.
        const Glyph& h = face.glyphs['H' - ui::kFirstCode];
        EXPECT_NEAR(h.height, 0.72 * c.em, 1.0);
    }
}

struct Table {
    const FontFace& face;
    size_t bitsSize;
};

TEST(Font, EveryGlyphLiesInItsLineBoxAndItsBits) {
    using namespace ui::font_tables;
    const Table tables[] = {{kFaces[0], sizeof kBits11},
                            {kFaces[1], sizeof kBits14},
                            {kFaces[2], sizeof kBits17},
                            {kFaces[3], sizeof kBits22}};
    for (const Table& t : tables) {
        SCOPED_TRACE(t.face.emPixels);
        EXPECT_EQ(FaceForEm(t.face.emPixels).lineHeight, t.face.lineHeight);
        for (int code = ui::kFirstCode; code < ui::kFirstCode + ui::kGlyphCount; ++code) {
            SCOPED_TRACE(code);
            const Glyph& g = t.face.glyphs[code - ui::kFirstCode];
            if (code >= 127 && code <= 159) {
                EXPECT_EQ(g.width * g.height + g.advance, 0) << "control codes are blank";
                continue;
            }
            EXPECT_GT(g.advance, 0);
            const bool blank = code == ' ' || code == 160;
            EXPECT_EQ(g.width == 0, blank);
            EXPECT_LE(g.top + g.height, t.face.lineHeight);
            // Ink may overhang the pen by a pixel or two, never by a glyph.
            EXPECT_GE(g.bearingX, -2);
            EXPECT_LE(g.bearingX + g.width, g.advance + 2);
            const size_t bytes = size_t{g.height} * ((g.width + 7u) / 8);
            EXPECT_LE(g.offset + bytes, t.bitsSize);
            // Every row and column of a trimmed bitmap holds ink.
            if (!blank) {
                const uint8_t* bits = t.face.bits + g.offset;
                const size_t stride = (g.width + 7u) / 8;
                uint32_t rows = 0, lastCol = 0, firstCol = 0;
                for (int y = 0; y < g.height; ++y) {
                    bool any = false;
                    for (int x = 0; x < g.width; ++x) {
                        if (!((bits[y * stride + x / 8] >> (7 - x % 8)) & 1)) continue;
                        any = true;
                        firstCol |= x == 0;
                        lastCol |= x == g.width - 1;
                    }
                    rows += any;
                }
                EXPECT_GT(rows, 0u);
                EXPECT_TRUE(firstCol && lastCol);
            }
        }
    }
}

// A label clips its text to its own width, the sum of the advances, so ink
// beyond a glyph's advance (or left of its pen) is cut off where the glyph
// ends or begins a label's text. None of the characters the window's labels
// show (the captions, the size caption, the counts with a minus sign) may
// have any; the placeholder "_" of the 17-pixel face does, and shows as
// wide as its advance.
TEST(Font, LabelCharactersKeepTheirInkWithinTheirAdvance) {
    const std::string shown = "Pixel:Zentimeter Meter:Kilometer:0123456789- Zoll Monitor";
    for (int em : {11, 14, 17, 22}) {
        const FontFace& face = FaceForEm(em);
        for (unsigned char c : shown) {
            const Glyph& g = face.glyphs[c - ui::kFirstCode];
            if (g.width == 0) continue;
            EXPECT_GE(g.bearingX, 0) << em << " pixels, '" << c << "'";
            EXPECT_LE(g.bearingX + g.width, g.advance) << em << " pixels, '" << c << "'";
        }
    }
}

TEST(Font, CaptionsAreAsWideAsTheLayoutExpects) {
    // The widths the layout was made with at 96 dots per inch.
    struct Case {
        const char* text;
        int width;
    };
    const FontFace& small = FaceForEm(11);
    for (const Case& c : {Case{"Pixel:", 25}, Case{"Zentimeter", 50}, Case{"Meter:", 30},
                          Case{"Kilometer:", 46}, Case{"19 Zoll Monitor", 70}, Case{"_", 6}}) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(Width(small, c.text), c.width, 3);
        // Larger faces grow with the em size (hinting rounds each advance).
        for (int em : {14, 17, 22}) {
            const double expected = c.width * em / 11.0;
            EXPECT_NEAR(Width(FaceForEm(em), c.text), expected, expected * 0.15 + 1) << em;
        }
    }
}

}  // namespace
