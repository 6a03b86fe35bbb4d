// The generated window font: a face for every size, line metrics, glyph
// tables that stay inside their line box and their bit arrays, the
// characters each face carries, and caption widths close to the layout's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/font.h"

namespace {

using ui::FaceForEm;
using ui::FontFace;
using ui::Glyph;

int Width(const FontFace& face, const std::string& latin1) {
    int w = 0;
    for (unsigned char c : latin1) w += ui::GlyphFor(face, c).glyph->advance;
    return w;
}

constexpr int32_t kSmallest = 11, kLargest = 55;  // -11 at 96 and at 480 dots per inch

TEST(Font, AFaceForEverySizeFromElevenToFiftyFive) {
    for (int32_t em = kSmallest; em <= kLargest; ++em) {
        SCOPED_TRACE(em);
        const FontFace& face = FaceForEm(em);
        EXPECT_EQ(face.emPixels, em);
        // The 96-dpi line's 13 to 11, rounded down.
        EXPECT_EQ(face.lineHeight, 13 * em / 11);
    }
    struct Case {
        int32_t em, face;
    };
    for (const Case& c : {Case{-11, 11}, Case{0, 11}, Case{10, 11}, Case{56, 55}, Case{300, 55}})
        EXPECT_EQ(FaceForEm(c.em).emPixels, c.face) << c.em;
}

TEST(Font, LineHeightsAndBaselines) {
    struct Case {
        int32_t em, lineHeight;
    };
    // The text heights the layout scales by at 96, 120, 144 and 192 dots per inch.
    for (const Case& c : {Case{11, 13}, Case{14, 16}, Case{17, 20}, Case{22, 26}})
        EXPECT_EQ(FaceForEm(c.em).lineHeight, c.lineHeight) << c.em;
    for (int32_t em = kSmallest; em <= kLargest; ++em) {
        SCOPED_TRACE(em);
        const FontFace& face = FaceForEm(em);
        // Flat-bottomed letters stand on the baseline ("0" and "o" overshoot it
        // in the large faces, as round letters do); 'g' and 'p' go below.
        for (char ch : std::string("HxZ1")) {
            const ui::GlyphRef g = ui::GlyphFor(face, static_cast<unsigned char>(ch));
            EXPECT_EQ(g.top + g.glyph->height, face.ascent) << ch;
        }
        for (char ch : std::string("gp")) {
            const ui::GlyphRef g = ui::GlyphFor(face, static_cast<unsigned char>(ch));
            EXPECT_GT(g.top + g.glyph->height, face.ascent) << ch;
        }
        // Capitals are the outline's 1409/2048 em tall, give or take what
        // hinting rounds to the pixel grid.
        EXPECT_NEAR(ui::GlyphFor(face, 'H').glyph->height, 1409.0 / 2048 * em, 1.5);
    }
}

// The pixels of a glyph as rows of '#' and '.', read the way Canvas reads them.
std::vector<std::string> Pixels(const FontFace& face, const Glyph& g) {
    std::vector<std::string> rows;
    ui::GlyphRows reader(face, g);
    for (int y = 0; y < g.height; ++y, reader.Next()) {
        std::string row;
        for (int x = 0; x < g.width; ++x) row += reader.Ink(x) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Font, EveryGlyphLiesInItsLineBoxAndItsBits) {
    for (int32_t em = kSmallest; em <= kLargest; ++em) {
        SCOPED_TRACE(em);
        const FontFace& face = FaceForEm(em);
        uint32_t end = 0;  // where the glyph before ends in the face's bits
        for (int code = ui::kFirstCode; code < ui::kFirstCode + ui::kGlyphCount; ++code) {
            SCOPED_TRACE(code);
            const uint8_t slot = face.slots[code - ui::kFirstCode];
            if (code >= 127 && code <= 159) {
                EXPECT_EQ(slot, ui::kNoGlyph) << "control codes have no glyph";
                continue;
            }
            if (slot == ui::kNoGlyph) continue;
            const Glyph& g = face.glyphs[slot];
            EXPECT_GT(g.advance, 0);
            const bool blank = code == ' ' || code == 160;
            EXPECT_EQ(g.width == 0, blank);
            EXPECT_LE(g.top + g.height, face.lineHeight);
            // Ink may overhang the pen by a pixel or two, never by a glyph.
            EXPECT_GE(g.bearingX, -2);
            EXPECT_LE(g.bearingX + g.width, g.advance + 2);
            // The glyphs follow each other in the bits, each from a byte
            // boundary: the row flags, then the rows that are new.
            EXPECT_EQ(g.offset, end);
            const std::vector<std::string> rows = Pixels(face, g);
            uint32_t bits = g.height;
            for (size_t y = 0; y < rows.size(); ++y)
                if (y == 0 || rows[y] != rows[y - 1]) bits += g.width;
            end = g.offset + (bits + 7) / 8;
            EXPECT_LE(end, face.bitsSize);
            // A trimmed bitmap has ink in its first and last rows and columns;
            // its first row is never marked as a repeat.
            if (!blank) {
                EXPECT_EQ(face.bits[g.offset] & 0x80, 0);
                EXPECT_NE(rows.front().find('#'), std::string::npos);
                EXPECT_NE(rows.back().find('#'), std::string::npos);
                bool firstCol = false, lastCol = false;
                for (const std::string& row : rows) {
                    firstCol |= row.front() == '#';
                    lastCol |= row.back() == '#';
                }
                EXPECT_TRUE(firstCol && lastCol);
            }
        }
        EXPECT_EQ(end, face.bitsSize) << "bits no glyph reads";
    }
}

// The four faces of the common settings carry every Latin-1 character; the
// others carry the characters of the program's own texts and borrow the
// rest from the largest of those four below them, on their own baseline.
TEST(Font, WhatEachFaceCarriesAndWhereTheRestComesFrom) {
    std::string own = "\xc4\xd6\xdc\xe4\xf6\xfc\xdf";  // the German letters
    for (int c = 32; c < 127; ++c) own += static_cast<char>(c);
    for (int32_t em = kSmallest; em <= kLargest; ++em) {
        SCOPED_TRACE(em);
        const FontFace& face = FaceForEm(em);
        const bool full = em == 11 || em == 14 || em == 17 || em == 22;
        for (unsigned char c : own) EXPECT_EQ(ui::GlyphFor(face, c).face, &face) << int{c};
        const int32_t from = em >= 22 ? 22 : em >= 17 ? 17 : em >= 14 ? 14 : 11;
        EXPECT_EQ(face.fallbackEm, full ? em : from);
        // "é", "©" and "¿" come from the borrowed face, moved down from its
        // baseline to this face's.
        for (const unsigned char c : {0xE9, 0xA9, 0xBF}) {
            const ui::GlyphRef g = ui::GlyphFor(face, c);
            EXPECT_EQ(g.face->emPixels, full ? em : from) << int{c};
            EXPECT_EQ(g.top - ui::GlyphFor(*g.face, c).top, face.ascent - g.face->ascent);
            EXPECT_GE(g.top, 0);
            EXPECT_LE(g.top + g.glyph->height, face.lineHeight);
        }
        const ui::GlyphRef e = ui::GlyphFor(face, 0xE9);
        EXPECT_EQ(e.top + e.glyph->height, face.ascent) << "é stands on the baseline";
        // Control codes draw as "?".
        EXPECT_EQ(ui::GlyphFor(face, 7).glyph, ui::GlyphFor(face, '?').glyph);
        EXPECT_EQ(ui::GlyphFor(face, 0x85).glyph, ui::GlyphFor(face, '?').glyph);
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
    for (int em = kSmallest; em <= kLargest; ++em) {
        const FontFace& face = FaceForEm(em);
        for (unsigned char c : shown) {
            const Glyph& g = *ui::GlyphFor(face, c).glyph;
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
        for (int em = kSmallest + 1; em <= kLargest; ++em) {
            const double expected = c.width * em / 11.0;
            EXPECT_NEAR(Width(FaceForEm(em), c.text), expected, expected * 0.15 + 1) << em;
        }
    }
}

}  // namespace
