// make_font: renders our 1-bit window font from an outline font with FreeType
// and writes the glyph tables that ui/font.cpp includes (ui/font_data.inc).
//
//   make_font FONT.ttf OUT.inc [PREVIEW.png [SCALE]]
//
// Each face is rendered with the font's own hinting in monochrome mode, which
// snaps stems and heights to whole pixels the way classic screen fonts look.
// The optional preview shows sample strings in every face, enlarged SCALE
// times (default 1), so the result can be judged by eye.
//
// Build by hand (the normal build needs no FreeType):
//   g++ -std=c++20 -O2 tools/make_font.cpp -o make_font $(pkg-config --cflags --libs freetype2)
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

namespace {

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 224;
constexpr int kBlankFirst = 127;  // 127..159: control codes, left blank
constexpr int kBlankLast = 159;

// Em sizes for a font height of -11 at 96, 120, 144 and 192 dots per inch,
// with the text height each size must have.
struct FaceSize {
    int em;
    int lineHeight;
};
constexpr FaceSize kSizes[] = {{11, 13}, {14, 16}, {17, 20}, {22, 26}};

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

FaceOut RenderFace(FT_Face face, const FaceSize& size) {
    Check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size.em)), "FT_Set_Pixel_Sizes");
    // The descent as a Windows font reports it (the OS/2 table's usWinDescent,
    // rounded up); whatever the line has on top of that is above the baseline.
    int descent = 0;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        descent = static_cast<int>(
            std::ceil(static_cast<double>(os2->usWinDescent) * size.em / face->units_per_EM));
    } else {
        descent = static_cast<int>(std::ceil(-face->descender * size.em / face->units_per_EM));
    }
    FaceOut out;
    out.em = size.em;
    out.lineHeight = size.lineHeight;
    out.ascent = size.lineHeight - descent;
    for (int code = kFirstCode; code < kFirstCode + kGlyphCount; ++code) {
        out.glyphs.push_back(RenderGlyph(face, code, out.ascent, out.lineHeight));
    }
    return out;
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

void WriteInc(const std::string& path, const std::vector<FaceOut>& faces, FT_Face face,
              const std::string& fontFile) {
    std::ostringstream os;
    os << "// Generated by tools/make_font.cpp from " << fontFile
       << ". Do not edit by hand:\n"
          "// change the tool and run tools/make_font.sh again.\n"
          "//\n"
          "// Source font: "
       << face->family_name << " " << face->style_name << ", "
       << NameEntry(face, TT_NAME_ID_VERSION_STRING) << ".\n// "
       << NameEntry(face, TT_NAME_ID_COPYRIGHT) << "\n// " << NameEntry(face, TT_NAME_ID_LICENSE)
       << ".\n// The tables below are a rendering of that font at fixed pixel sizes and\n"
          "// carry its licence.\n"
          "//\n"
          "// Each glyph: advance, bearingX, top, width, height, offset into the face's\n"
          "// bits (rows of (width + 7) / 8 bytes, most significant bit leftmost).\n"
          "//\n";
    os << AsciiArt(faces[0].glyphs['g' - kFirstCode], faces[0], 'g') << "\n";

    for (const FaceOut& f : faces) {
        std::vector<uint8_t> bits;
        std::vector<uint32_t> offsets;
        for (const GlyphOut& g : f.glyphs) {
            offsets.push_back(static_cast<uint32_t>(bits.size()));
            for (const auto& row : g.rows) {
                for (int x0 = 0; x0 < g.width; x0 += 8) {
                    uint8_t byte = 0;
                    for (int b = 0; b < 8 && x0 + b < g.width; ++b) {
                        if (row[x0 + b]) byte |= static_cast<uint8_t>(0x80 >> b);
                    }
                    bits.push_back(byte);
                }
            }
        }
        os << "// " << f.em << "-pixel face: line height " << f.lineHeight << ", ascent "
           << f.ascent << ".\n";
        os << "const uint8_t kBits" << f.em << "[] = {";
        for (size_t i = 0; i < bits.size(); ++i) {
            os << (i % 16 == 0 ? "\n    " : " ");
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x,", bits[i]);
            os << hex;
        }
        os << "\n};\n\n";
        os << "const Glyph kGlyphs" << f.em << "[kGlyphCount] = {\n";
        for (size_t i = 0; i < f.glyphs.size(); ++i) {
            const GlyphOut& g = f.glyphs[i];
            os << "    {" << g.advance << ", " << g.bearingX << ", " << g.top << ", " << g.width
               << ", " << g.height << ", " << offsets[i] << "},  // "
               << CharComment(kFirstCode + static_cast<int>(i)) << "\n";
        }
        os << "};\n\n";
    }
    os << "const FontFace kFaces[] = {\n";
    for (const FaceOut& f : faces) {
        os << "    {" << f.em << ", " << f.lineHeight << ", " << f.ascent << ", kGlyphs" << f.em
           << ", kBits" << f.em << "},\n";
    }
    os << "};\n";
    std::ofstream out(path, std::ios::binary);
    out << os.str();
    if (!out) throw std::runtime_error("cannot write " + path);
}

// --- preview: a grey-level picture written as a PNG with stored (uncompressed)
// deflate blocks, so the tool needs no image library.

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()));
}

void WritePng(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = rgb[static_cast<size_t>(y) * w + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(pos),
                 raw.begin() + static_cast<ptrdiff_t>(pos + n));
        pos += n;
        if (n == 0) break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(w));
    Put32(ihdr, static_cast<uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WritePreview(const std::string& path, const std::vector<FaceOut>& faces, int scale) {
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

    int width = 0, height = 4;
    for (const FaceOut& f : faces) {
        for (const auto& s : lines) width = std::max(width, TextWidth(f, s) + 8);
        height += f.lineHeight * static_cast<int>(lines.size()) + 6;
    }
    const uint32_t face = 0xF0F0F0, ink = 0x000000, box = 0xE0E8F8;
    std::vector<uint32_t> img(static_cast<size_t>(width) * height, face);
    int penY = 4;
    for (const FaceOut& f : faces) {
        for (const auto& s : lines) {
            int penX = 4;
            // Light band marks the line box, so clipping would show.
            for (int y = 0; y < f.lineHeight; ++y)
                for (int x = 4; x < 4 + TextWidth(f, s); ++x)
                    img[static_cast<size_t>(penY + y) * width + x] = (y & 1) ? box : face;
            for (unsigned char c : s) {
                const GlyphOut& g = f.glyphs[c - kFirstCode];
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x)
                        if (g.rows[y][x])
                            img[static_cast<size_t>(penY + g.top + y) * width + penX + g.bearingX +
                                x] = ink;
                penX += g.advance;
            }
            penY += f.lineHeight;
        }
        penY += 6;
    }
    std::vector<uint32_t> big(img.size() * scale * scale);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            big[static_cast<size_t>(y) * width * scale + x] =
                img[static_cast<size_t>(y / scale) * width + x / scale];
    WritePng(path, width * scale, height * scale, big);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_font FONT.ttf OUT.inc [PREVIEW.png [SCALE]]\n";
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
        FT_Face face;
        Check(FT_New_Face(lib, argv[1], 0, &face), "FT_New_Face");
        std::vector<FaceOut> faces;
        for (const FaceSize& size : kSizes) faces.push_back(RenderFace(face, size));

        std::string file = argv[1];
        file = file.substr(file.find_last_of('/') + 1);
        WriteInc(argv[2], faces, face, file);

        for (const FaceOut& f : faces) {
            std::cout << f.em << " px (line " << f.lineHeight << ", ascent " << f.ascent << "):";
            for (const char* s : {"Pixel:", "Zentimeter", "Meter:", "Kilometer:", "19 Zoll Monitor",
                                  "_", "Reset", "Monitor"})
                std::cout << " \"" << s << "\" " << TextWidth(f, s);
            std::cout << "\n";
        }
        if (argc > 3) WritePreview(argv[3], faces, argc > 4 ? std::max(1, std::atoi(argv[4])) : 1);
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    } catch (const std::exception& e) {
        std::cerr << "make_font: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
