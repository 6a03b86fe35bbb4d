// make_font: renders our 1-bit window font from an outline font with FreeType
// and writes the glyph tables that ui/font.cpp includes (ui/font_data.inc).
//
//   make_font FONT[,ALTERNATE] OUT.inc [PREVIEW.png [SCALE]]
//   make_font --compare OUT.png SCALE FONT...
//
// The window needs a face for every font height the dots-per-inch rule gives
// from 96 to 480 dots per inch: 11 to 55 pixels. Each is rendered from FONT,
// or from the outline font ALTERNATE where that one's stems are more even at
// that size (see StemsOffWidth). The faces of the four common settings (11,
// 14, 17 and 22 pixels) carry every Latin-1 character; the others carry the
// characters of the program's own texts (printable ASCII and the German
// letters) and borrow any other from the largest of those four below them.
//
// --compare draws sample text at the four common sizes for each FONT side by
// side, to choose between candidate fonts by eye; there FONT is an outline
// font or four font files separated by commas, one per size: bitmap strikes
// (e.g. the X11 distribution's hand-tuned Helvetica) or outline fonts mixed
// by size.
//
// Each face is rendered with the font's own hinting in monochrome mode, which
// snaps stems and heights to whole pixels the way classic screen fonts look.
// The optional preview shows sample strings in every face, enlarged SCALE
// times (default 1), so the result can be judged by eye.
//
// Build by hand (the normal build needs no FreeType):
//   g++ -std=c++20 -O2 -I. tools/make_font.cpp tools/png_write.cpp -o make_font
//       $(pkg-config --cflags --libs freetype2)   (on one line)
// or run tools/make_font.sh, which does both and writes ui/font_data.inc.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/png_write.h"

namespace {

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 224;
constexpr int kBlankFirst = 127;  // 127..159: control codes, left blank
constexpr int kBlankLast = 159;

// Em sizes for a font height of -11 from 96 to 480 dots per inch.
constexpr int kMinEm = 11;
constexpr int kMaxEm = 55;
// The faces with every Latin-1 character: 96, 120, 144 and 192 dots per inch.
constexpr int kFullEms[] = {11, 14, 17, 22};
// What the other faces carry besides printable ASCII: the German letters.
constexpr char kGermanLetters[] = "\xc4\xd6\xdc\xe4\xf6\xfc\xdf";

// The text height of a line for a face of `em` pixels: the 96-dpi layout's
// 13 to 11, rounded down (13, 16, 20 and 26 at the four common sizes).
constexpr int LineHeightFor(int em) {
    return 13 * em / 11;
}
static_assert(LineHeightFor(11) == 13 && LineHeightFor(14) == 16 && LineHeightFor(17) == 20 &&
              LineHeightFor(22) == 26);

bool IsFullEm(int em) {
    return std::find(std::begin(kFullEms), std::end(kFullEms), em) != std::end(kFullEms);
}

// Whether a face of `em` pixels carries the character.
bool Carries(int em, int code) {
    if (code >= kBlankFirst && code <= kBlankLast) return false;
    if (IsFullEm(em) || code < 127) return true;
    return std::string(kGermanLetters).find(static_cast<char>(code)) != std::string::npos;
}

// The face a character the face of `em` pixels lacks is drawn from.
int FallbackEm(int em) {
    int best = kFullEms[0];
    for (int full : kFullEms)
        if (full <= em) best = full;
    return best;
}

struct GlyphOut {
    int advance = 0;
    int bearingX = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::vector<bool>> rows;  // rows[y][x]
};

struct FaceOut {
    int em = 0;
    int lineHeight = 0;
    int ascent = 0;
    std::vector<GlyphOut> glyphs;
    int source = 0;  // which font it was rendered from
};

void Check(FT_Error err, const char* what) {
    if (err)
        throw std::runtime_error(std::string(what) + " failed, FreeType error " +
                                 std::to_string(err));
}

bool BlankRow(const std::vector<bool>& row) {
    return std::none_of(row.begin(), row.end(), [](bool b) { return b; });
}

// Makes a glyph that sticks out of the line box fit into it, as a hand-tuned
// screen font does: first the blank row between a letter and its accent or
// cedilla goes (the mark moves next to the letter, the letter stays on the
// baseline); a lone mark is moved as a whole; only then are rows cut off.
void FitIntoLine(std::vector<std::vector<bool>>& rows, int& top, int lineHeight) {
    auto firstInk = [&] {
        size_t i = 0;
        while (i < rows.size() && BlankRow(rows[i])) ++i;
        return i;
    };
    auto lastInk = [&] {
        size_t i = rows.size();
        while (i > 0 && BlankRow(rows[i - 1])) --i;
        return i;  // one past the last inked row
    };
    while (top + static_cast<int>(firstInk()) < 0) {
        const size_t a = firstInk(), b = lastInk();
        size_t gap = a;
        while (gap < b && !BlankRow(rows[gap])) ++gap;
        if (gap < b) {
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(gap));
            ++top;
        } else if (top + static_cast<int>(b) < lineHeight) {
            ++top;
        } else {
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(a));
            ++top;
        }
    }
    while (top + static_cast<int>(lastInk()) > lineHeight) {
        const size_t a = firstInk(), b = lastInk();
        size_t gap = b;
        while (gap > a && !BlankRow(rows[gap - 1])) --gap;
        if (gap > a) {
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(gap - 1));
        } else if (top + static_cast<int>(a) > 0) {
            --top;
        } else {
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(b - 1));
        }
    }
}

// Renders one glyph in monochrome with hinting, fitted into the line box and
// trimmed to its inked pixels.
GlyphOut RenderGlyph(FT_Face face, int code, int ascent, int lineHeight) {
    GlyphOut g;
    if (code >= kBlankFirst && code <= kBlankLast) return g;
    Check(FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_TARGET_MONO), "FT_Load_Char");
    Check(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), "FT_Render_Glyph");
    const FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);  // hinted advance
    const FT_Bitmap& bm = slot->bitmap;

    std::vector<std::vector<bool>> rows;
    for (int y = 0; y < static_cast<int>(bm.rows); ++y) {
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::vector<bool> row;
        for (int x = 0; x < static_cast<int>(bm.width); ++x)
            row.push_back((src[x >> 3] >> (7 - (x & 7))) & 1);
        rows.push_back(std::move(row));
    }
    int top = ascent - slot->bitmap_top;
    FitIntoLine(rows, top, lineHeight);

    int minX = INT32_MAX, maxX = -1, minY = INT32_MAX, maxY = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            if (!rows[y][x]) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return g;  // space and other blank glyphs
    g.bearingX = slot->bitmap_left + minX;
    g.top = top + minY;
    g.width = maxX - minX + 1;
    g.height = maxY - minY + 1;
    for (int y = minY; y <= maxY; ++y)
        g.rows.emplace_back(rows[y].begin() + minX, rows[y].begin() + maxX + 1);
    if (g.top < 0 || g.top + g.height > lineHeight)
        throw std::logic_error("glyph " + std::to_string(code) + " does not fit its line");
    return g;
}

// The descent of the face at its current size: for an outline font as a
// Windows font reports it (the OS/2 table's usWinDescent, rounded up), for a
// bitmap strike as drawn. Whatever the line has on top is above the baseline.
int Descent(FT_Face face, int em) {
    if (!FT_IS_SCALABLE(face)) return static_cast<int>(-face->size->metrics.descender >> 6);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
        return static_cast<int>(
            std::ceil(static_cast<double>(os2->usWinDescent) * em / face->units_per_EM));
    return static_cast<int>(std::ceil(-face->descender * em / face->units_per_EM));
}

FaceOut RenderFace(FT_Face face, int em) {
    if (FT_IS_SCALABLE(face)) {
        Check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)), "FT_Set_Pixel_Sizes");
    } else {
        // A bitmap font file holds one strike, drawn for this size.
        Check(FT_Select_Size(face, 0), "FT_Select_Size");
    }
    const int descent = Descent(face, em);
    FaceOut out;
    out.em = em;
    out.lineHeight = LineHeightFor(em);
    out.ascent = out.lineHeight - descent;
    for (int code = kFirstCode; code < kFirstCode + kGlyphCount; ++code) {
        out.glyphs.push_back(RenderGlyph(face, code, out.ascent, out.lineHeight));
    }
    return out;
}

// The widths of the main vertical stems, one per letter: the first run of
// ink from the left, the median over the middle half of the letter's rows.
std::vector<int> StemWidths(const FaceOut& f) {
    std::vector<int> widths;
    for (const char c : std::string("BDEFHIKLNPRTbhiklmnpr")) {
        const GlyphOut& g = f.glyphs[c - kFirstCode];
        std::vector<int> runs;
        for (int y = g.height / 4; y < g.height * 3 / 4; ++y) {
            int x = 0;
            while (x < g.width && !g.rows[y][x]) ++x;
            int run = 0;
            while (x < g.width && g.rows[y][x]) ++run, ++x;
            runs.push_back(run);
        }
        std::sort(runs.begin(), runs.end());
        widths.push_back(runs[runs.size() / 2]);
    }
    return widths;
}

// How many of those stems differ from the most common width: 0 where every
// letter of a word has the same weight. Hinting snaps each stem on its own,
// so at sizes between two stem widths some letters take the one, some the
// other (at 17 pixels, Liberation Sans draws I, T and l with one pixel and
// the rest with two).
int StemsOffWidth(const FaceOut& f) {
    const std::vector<int> widths = StemWidths(f);
    int most = 0;
    for (int w : widths)
        most = std::max(most, static_cast<int>(std::count(widths.begin(), widths.end(), w)));
    return static_cast<int>(widths.size()) - most;
}

int TextWidth(const FaceOut& f, const std::string& latin1) {
    int w = 0;
    for (unsigned char c : latin1) {
        if (c >= kFirstCode) w += f.glyphs[c - kFirstCode].advance;
    }
    return w;
}

std::string AsciiArt(const GlyphOut& g, const FaceOut& f, int code) {
    std::ostringstream os;
    os << "// The glyph '" << static_cast<char>(code) << "' of the " << f.em
       << "-pixel face in its line box, pen at the left edge, advance " << g.advance << ":\n//\n";
    const int left = std::min(0, g.bearingX);
    const int right = std::max(g.advance, g.bearingX + g.width);
    for (int y = 0; y < f.lineHeight; ++y) {
        char label[32];
        std::snprintf(label, sizeof label, "//   row %2d  ", y);
        os << label;
        for (int x = left; x < right; ++x) {
            const int gx = x - g.bearingX, gy = y - g.top;
            const bool on = gx >= 0 && gx < g.width && gy >= 0 && gy < g.height && g.rows[gy][gx];
            os << (on ? '#' : '.');
        }
        if (y == f.ascent - 1) os << "   <- baseline under this row (ascent " << f.ascent << ")";
        os << '\n';
    }
    return os.str();
}

std::string CharComment(int code) {
    if (code >= kBlankFirst && code <= kBlankLast) return "(blank)";
    if (code == 32) return "space";
    if (code == 160) return "no-break space";
    if (code == 173) return "soft hyphen";
    if (code < 128) return std::string("'") + static_cast<char>(code) + "'";
    // Latin-1 code point as UTF-8 for the comment.
    std::string s = "'";
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
    return s + "'";
}

// One entry of the font's name table (copyright, version, licence) as plain
// ASCII, for the generated file's header.
std::string NameEntry(FT_Face face, FT_UShort id) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName n;
        if (FT_Get_Sfnt_Name(face, i, &n) || n.name_id != id) continue;
        std::string text;
        if (n.platform_id == TT_PLATFORM_MICROSOFT) {  // UTF-16BE
            for (FT_UInt k = 0; k + 1 < n.string_len; k += 2) {
                const unsigned c = (n.string[k] << 8) | n.string[k + 1];
                text += c >= 32 && c < 127 ? static_cast<char>(c) : ' ';
            }
        } else if (n.platform_id == TT_PLATFORM_MACINTOSH) {
            for (FT_UInt k = 0; k < n.string_len; ++k)
                text +=
                    n.string[k] >= 32 && n.string[k] < 127 ? static_cast<char>(n.string[k]) : ' ';
        } else {
            continue;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    return "(not given)";
}

// The face's glyph data as ui/font.h reads it: for each glyph it carries, from
// a byte boundary, one bit per row (1: the same pixels as the row above),
// then each row that differs from the one above, `width` bits each, packed
// with no padding; most significant bit first. Stems make most rows of a
// large glyph repeat the row above.
void AppendGlyph(std::vector<uint8_t>& bits, const GlyphOut& g) {
    std::vector<bool> stream;
    for (int y = 0; y < g.height; ++y) stream.push_back(y > 0 && g.rows[y] == g.rows[y - 1]);
    for (int y = 0; y < g.height; ++y) {
        if (y > 0 && g.rows[y] == g.rows[y - 1]) continue;
        stream.insert(stream.end(), g.rows[y].begin(), g.rows[y].end());
    }
    for (size_t i = 0; i < stream.size(); i += 8) {
        uint8_t byte = 0;
        for (size_t b = 0; b < 8 && i + b < stream.size(); ++b)
            if (stream[i + b]) byte |= static_cast<uint8_t>(0x80 >> b);
        bits.push_back(byte);
    }
}

std::vector<uint8_t> EncodeFace(const FaceOut& f) {
    std::vector<uint8_t> bits;
    for (size_t i = 0; i < f.glyphs.size(); ++i)
        if (Carries(f.em, kFirstCode + static_cast<int>(i))) AppendGlyph(bits, f.glyphs[i]);
    if (bits.size() > 0xFFFF)
        throw std::logic_error("the " + std::to_string(f.em) + "-pixel face needs more than 64 KB");
    return bits;
}

// The byte offset of each glyph the face carries, in EncodeFace's data.
std::vector<uint32_t> GlyphOffsets(const FaceOut& f) {
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> bits;
    for (size_t i = 0; i < f.glyphs.size(); ++i) {
        if (!Carries(f.em, kFirstCode + static_cast<int>(i))) continue;
        offsets.push_back(static_cast<uint32_t>(bits.size()));
        AppendGlyph(bits, f.glyphs[i]);
    }
    return offsets;
}

// sources[i] and names[i] are the font and its file name that faces[i] was
// rendered from.
void WriteInc(const std::string& path, const std::vector<FaceOut>& faces,
              const std::vector<FT_Face>& sources, const std::vector<std::string>& names) {
    std::ostringstream os;
    os << "// Generated by tools/make_font.cpp. Do not edit by hand:\n"
          "// change the tool and run tools/make_font.sh again.\n";
    for (size_t i = 0; i < names.size(); ++i) {
        const auto first = names.begin() + static_cast<ptrdiff_t>(i);
        if (std::find(names.begin(), first, names[i]) != first) continue;  // listed already
        std::vector<int> ems;
        for (size_t k = i; k < names.size(); ++k)
            if (names[k] == names[i]) ems.push_back(faces[k].em);
        os << "//\n// From " << names[i] << ", the";
        for (size_t k = 0; k < ems.size(); ++k)
            os << (k == 0 ? " " : k + 1 == ems.size() ? " and " : ", ") << ems[k];
        std::string licence = NameEntry(sources[i], TT_NAME_ID_LICENSE);
        while (!licence.empty() && licence.back() == '.') licence.pop_back();
        os << " pixel face" << (ems.size() > 1 ? "s" : "") << ": " << sources[i]->family_name << " "
           << sources[i]->style_name << ", " << NameEntry(sources[i], TT_NAME_ID_VERSION_STRING)
           << ".\n// " << NameEntry(sources[i], TT_NAME_ID_COPYRIGHT) << "\n// " << licence
           << ".\n";
    }
    os << "//\n"
          "// The tables below are a rendering of those fonts at fixed pixel sizes and\n"
          "// carry their licences.\n"
          "//\n"
          "// Each glyph: advance, bearingX, top, width, height, offset into the face's\n"
          "// bits (rows of (width + 7) / 8 bytes, most significant bit leftmost).\n"
          "//\n";
    os << AsciiArt(faces[0].glyphs['g' - kFirstCode], faces[0], 'g') << "\n";

    for (const FaceOut& f : faces) {
        const std::vector<uint8_t> bits = EncodeFace(f);
        const std::vector<uint32_t> offsets = GlyphOffsets(f);
        os << "// " << f.em << "-pixel face: line height " << f.lineHeight << ", ascent "
           << f.ascent << ".\n";
        // Every face but the smallest, which every start reads, goes where
        // ui/font.cpp keeps the faces a run reads only at other settings.
        const char* where = f.em == kMinEm ? "" : "LARGER_FACE ";
        os << where << "const uint8_t kBits" << f.em << "[] = {";
        for (size_t i = 0; i < bits.size(); ++i) {
            os << (i % 16 == 0 ? "\n    " : " ");
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x,", bits[i]);
            os << hex;
        }
        os << "\n};\n\n";
        os << where << "const Glyph kGlyphs" << f.em << "[] = {\n";
        size_t slot = 0;
        for (size_t i = 0; i < f.glyphs.size(); ++i) {
            const int code = kFirstCode + static_cast<int>(i);
            if (!Carries(f.em, code)) continue;
            const GlyphOut& g = f.glyphs[i];
            os << "    {" << g.advance << ", " << g.bearingX << ", " << g.top << ", " << g.width
               << ", " << g.height << ", " << offsets[slot++] << "},  // " << CharComment(code)
               << "\n";
        }
        os << "};\n\n";
    }
    // Which glyph of a face draws each character: the full faces carry all,
    // the others the program's own characters.
    for (const bool full : {true, false}) {
        const int em = full ? kFullEms[0] : kMinEm + 1;
        os << "const uint8_t " << (full ? "kSlotsLatin1" : "kSlotsOwnTexts") << "[kGlyphCount] = {";
        int slot = 0;
        for (int i = 0; i < kGlyphCount; ++i) {
            os << (i % 16 == 0 ? "\n    " : " ");
            os << (Carries(em, kFirstCode + i) ? slot++ : 255) << ",";
        }
        os << "\n};\n\n";
    }
    os << "const FontFace kFaces[] = {\n";
    for (const FaceOut& f : faces) {
        const bool full = IsFullEm(f.em);
        os << "    {" << f.em << ", " << f.lineHeight << ", " << f.ascent << ", "
           << (full ? f.em : FallbackEm(f.em)) << ", kGlyphs" << f.em << ", kBits" << f.em
           << ", sizeof kBits" << f.em << ", " << (full ? "kSlotsLatin1" : "kSlotsOwnTexts")
           << "},\n";
    }
    os << "};\n";
    std::ofstream out(path, std::ios::binary);
    out << os.str();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// --- previews: sample text in every face, as 0xRRGGBB pixels.

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Picture DrawPreview(const std::vector<FaceOut>& faces, const std::vector<std::string>& lines) {
    Picture pic;
    pic.height = 4;
    for (const FaceOut& f : faces) {
        for (const auto& s : lines) pic.width = std::max(pic.width, TextWidth(f, s) + 8);
        pic.height += f.lineHeight * static_cast<int>(lines.size()) + 6;
    }
    const uint32_t face = 0xF0F0F0, ink = 0x000000, box = 0xE0E8F8;
    pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, face);
    int penY = 4;
    for (const FaceOut& f : faces) {
        for (const auto& s : lines) {
            int penX = 4;
            // Light band marks the line box, so clipping would show.
            for (int y = 0; y < f.lineHeight; ++y)
                for (int x = 4; x < 4 + TextWidth(f, s); ++x)
                    pic.pixels[static_cast<size_t>(penY + y) * pic.width + x] =
                        (y & 1) ? box : face;
            for (unsigned char c : s) {
                const GlyphOut& g = f.glyphs[c - kFirstCode];
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x)
                        if (g.rows[y][x])
                            pic.pixels[static_cast<size_t>(penY + g.top + y) * pic.width + penX +
                                       g.bearingX + x] = ink;
                penX += g.advance;
            }
            penY += f.lineHeight;
        }
        penY += 6;
    }
    return pic;
}

// Writes `pic` enlarged `scale` times, every pixel a square.
void WriteScaled(const std::string& path, const Picture& pic, int scale) {
    const int w = pic.width * scale, h = pic.height * scale;
    std::vector<uint32_t> big(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            big[static_cast<size_t>(y) * w + x] =
                pic.pixels[static_cast<size_t>(y / scale) * pic.width + x / scale];
    if (!pngw::WritePng(path, w, h, big.data(), w, false))
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> AllSamples() {
    std::vector<std::string> lines = {
        "Pixel: 12345678  Zentimeter 3456  Meter: 78  Kilometer: 0",
        "19 Zoll Monitor   Reset   Monitor   _",
        "Halvessan Pelvoran by pelvoran.example.org",
        "The quick brown fox jumps over the lazy dog. 0123456789",
        "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    };
    std::string latin = "\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf";
    std::string latin2;
    for (int c = 0xb0; c <= 0xff; ++c) (c < 0xd8 ? latin : latin2) += static_cast<char>(c);
    lines.push_back(latin);
    lines.push_back(latin2);
    return lines;
}

// The fonts of a --compare FONT argument: one outline font, or one bitmap
// file per size.
struct FontSet {
    std::vector<FT_Face> faces;      // one for every size, possibly the same
    std::vector<std::string> names;  // the file name of each
};

FontSet OpenFonts(FT_Library lib, const std::string& fontArg) {
    FontSet set;
    std::vector<std::string> paths;
    for (size_t start = 0;;) {
        const size_t comma = fontArg.find(',', start);
        paths.push_back(fontArg.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    constexpr size_t kSizeCount = std::size(kFullEms);
    if (paths.size() != 1 && paths.size() != kSizeCount)
        throw std::runtime_error("FONT is one outline font or " + std::to_string(kSizeCount) +
                                 " bitmap fonts: " + fontArg);
    for (const std::string& path : paths) {
        FT_Face face;
        Check(FT_New_Face(lib, path.c_str(), 0, &face), ("FT_New_Face " + path).c_str());
        set.faces.push_back(face);
        set.names.push_back(path.substr(path.find_last_of('/') + 1));
    }
    if (set.faces.size() == 1 && !FT_IS_SCALABLE(set.faces[0]))
        throw std::runtime_error(paths[0] + " is a bitmap font: give one file per size");
    while (set.faces.size() < kSizeCount) {
        set.faces.push_back(set.faces[0]);
        set.names.push_back(set.names[0]);
    }
    return set;
}

std::vector<FaceOut> RenderFaces(const FontSet& set) {
    std::vector<FaceOut> faces;
    for (size_t i = 0; i < std::size(kFullEms); ++i)
        faces.push_back(RenderFace(set.faces[i], kFullEms[i]));
    return faces;
}

// Every face from 11 to 55 pixels, each from the first font unless the
// second one's stems are more even at that size.
std::vector<FaceOut> RenderAllFaces(const std::vector<FT_Face>& fonts) {
    std::vector<FaceOut> faces;
    for (int em = kMinEm; em <= kMaxEm; ++em) {
        FaceOut best = RenderFace(fonts[0], em);
        for (size_t k = 1; k < fonts.size(); ++k) {
            FaceOut other = RenderFace(fonts[k], em);
            other.source = static_cast<int>(k);
            if (StemsOffWidth(other) < StemsOffWidth(best)) best = std::move(other);
        }
        faces.push_back(std::move(best));
    }
    return faces;
}

// --compare: each candidate's faces in a column, its file names on top.
void WriteComparison(const std::string& path, int scale, const std::vector<Picture>& columns) {
    constexpr int kGap = 12;
    Picture all;
    for (const Picture& c : columns) {
        all.width += c.width + kGap;
        all.height = std::max(all.height, c.height);
    }
    all.pixels.assign(static_cast<size_t>(all.width) * all.height, 0xFFFFFF);
    int left = 0;
    for (const Picture& c : columns) {
        for (int y = 0; y < c.height; ++y)
            std::copy_n(c.pixels.begin() + static_cast<ptrdiff_t>(y) * c.width, c.width,
                        all.pixels.begin() + static_cast<ptrdiff_t>(y) * all.width + left);
        left += c.width + kGap;
    }
    WriteScaled(path, all, scale);
}

}  // namespace

int main(int argc, char** argv) {
    const bool compare = argc > 1 && std::string(argv[1]) == "--compare";
    if (argc < 3 || (compare && argc < 5)) {
        std::cerr << "usage: make_font FONT[,ALTERNATE] OUT.inc [PREVIEW.png [SCALE]]\n"
                     "       make_font --compare OUT.png SCALE FONT...\n";
        return 2;
    }
    try {
        FT_Library lib;
        Check(FT_Init_FreeType(&lib), "FT_Init_FreeType");
        // The classic TrueType interpreter runs the font's own hints in full,
        // whatever FreeType's default, so the output is the same everywhere.
        FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
        Check(FT_Property_Set(lib, "truetype", "interpreter-version", &interpreter),
              "FT_Property_Set");
        if (compare) {
            std::vector<Picture> columns;
            for (int i = 4; i < argc; ++i) {
                const FontSet set = OpenFonts(lib, argv[i]);
                // The file names on top, each once; bitmap strikes by their first.
                std::string label = set.names[0];
                for (const std::string& name : set.names)
                    if (label.find(name) == std::string::npos && FT_IS_SCALABLE(set.faces[0]))
                        label += " + " + name;
                const std::vector<std::string> lines = {label,
                                                        "Pixel: 12345678  Meter: 78",
                                                        "Zentimeter 3456  Kilometer: 0",
                                                        "19 Zoll Monitor  Reset  _",
                                                        "Halvessan Pelvoran by",
                                                        "pelvoran.example.org"};
                columns.push_back(DrawPreview(RenderFaces(set), lines));
            }
            WriteComparison(argv[2], std::max(1, std::atoi(argv[3])), columns);
            FT_Done_FreeType(lib);
            return 0;
        }
        std::vector<FT_Face> fonts;
        std::vector<std::string> fontNames;
        for (size_t start = 0;;) {
            const std::string arg = argv[1];
            const size_t comma = arg.find(',', start);
            const std::string path = arg.substr(start, comma - start);
            FT_Face face;
            Check(FT_New_Face(lib, path.c_str(), 0, &face), ("FT_New_Face " + path).c_str());
            if (!FT_IS_SCALABLE(face)) throw std::runtime_error(path + " is not an outline font");
            fonts.push_back(face);
            fontNames.push_back(path.substr(path.find_last_of('/') + 1));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (fonts.size() > 2) throw std::runtime_error("FONT is one outline font or two");
        const std::vector<FaceOut> faces = RenderAllFaces(fonts);
        std::vector<FT_Face> sources;
        std::vector<std::string> names;
        for (const FaceOut& f : faces) {
            sources.push_back(fonts[f.source]);
            names.push_back(fontNames[f.source]);
        }
        WriteInc(argv[2], faces, sources, names);

        size_t stored = 0;
        for (const FaceOut& f : faces) {
            stored += EncodeFace(f).size();
            std::vector<int> widths = StemWidths(f);
            std::sort(widths.begin(), widths.end());
            std::cout << f.em << " px (line " << f.lineHeight << ", ascent " << f.ascent
                      << ") from " << fontNames[f.source] << ", " << StemsOffWidth(f)
                      << " stems off the common width:";
            for (const char* s : {"Pixel:", "Zentimeter", "Meter:", "Kilometer:", "19 Zoll Monitor",
                                  "_", "Reset", "Monitor"})
                std::cout << " \"" << s << "\" " << TextWidth(f, s);
            std::cout << "\n";
        }
        std::cout << "glyph data: " << stored << " bytes\n";
        if (argc > 3)
            WriteScaled(argv[3], DrawPreview(faces, AllSamples()),
                        argc > 4 ? std::max(1, std::atoi(argv[4])) : 1);
        FT_Done_FreeType(lib);
    } catch (const std::exception& e) {
        std::cerr << "make_font: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
