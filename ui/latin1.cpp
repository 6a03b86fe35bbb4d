#include "ui/latin1.h"

#include <cstdint>

namespace ui {

namespace {

// One character: its code point and its length in bytes, or code point -1
// for a malformed run of that length.
struct Decoded {
    int32_t codePoint;
    size_t length;
};

bool Within(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// The well-formed sequences of UTF-8: the second byte's range depends on the
// lead byte (which rules out overlong forms, surrogates and code points above
// U+10FFFF); every later byte is 80..BF.
Decoded DecodeOne(std::string_view s) {
    const auto c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) return {c, 1};
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    int32_t value = 0;
    if (Within(c, 0xC2, 0xDF)) {
        length = 2;
        value = c & 0x1F;
    } else if (Within(c, 0xE0, 0xEF)) {
        length = 3;
        value = c & 0x0F;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (Within(c, 0xF0, 0xF4)) {
        length = 4;
        value = c & 0x07;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return {-1, 1};  // a continuation byte, C0, C1 or F5..FF: never a lead byte
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= s.size()) return {-1, i};
        const auto next = static_cast<unsigned char>(s[i]);
        if (!Within(next, low, high)) return {-1, i};
        value = (value << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {value, length};
}

}  // namespace

std::string Latin1FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded d = DecodeOne(utf8);
        out += d.codePoint >= 0 && d.codePoint <= 0xFF ? static_cast<char>(d.codePoint) : '?';
        utf8.remove_prefix(d.length);
    }
    return out;
}

std::string LowerCaseLatin1(std::string_view utf8) {
    std::string out(utf8);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (Within(c, 'A', 'Z')) {
            out[i] = static_cast<char>(c + 0x20);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE are C3 80..C3 9E; their small letters lie 0x20 above.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // The byte after C3 is looked at again next round: harmless, a
            // continuation byte is neither A..Z nor C3.
            if (Within(next, 0x80, 0x9E) && next != 0x97)
                out[i + 1] = static_cast<char>(next + 0x20);
        }
    }
    return out;
}

size_t Utf8CharLength(std::string_view utf8) {
    return utf8.empty() ? 0 : DecodeOne(utf8).length;
}

}  // namespace ui
