// UTF-8 decoding for the bitmap font, which holds Latin-1 only.
#pragma once

#include <algorithm>

namespace ui {

template <typename F>
void ForEachLatin1(std::string_view s, F&& f) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            f(c);
            ++i;
            continue;
        }
        // Two-byte sequences C2..C3 cover U+0080..U+00FF; everything else is
        // replaced as a whole sequence.
        size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
        if (len == 2 && i + 1 < s.size() && (c == 0xC2 || c == 0xC3) &&
            (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            f(static_cast<unsigned char>(((c & 0x03) << 6) |
                                         (static_cast<unsigned char>(s[i + 1]) & 0x3F)));
        } else {
            f(static_cast<unsigned char>('?'));
        }
        i += std::min(len, s.size() - i);
    }
}

}  // namespace ui
