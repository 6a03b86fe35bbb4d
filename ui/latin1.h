// Text for the places that hold Latin-1 only: the bitmap font, the old X11
// STRING properties and the title's lower-casing where the system has no rule
// of its own. Standard library only, so a backend can use it too.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// UTF-8 to Latin-1. U+0000 to U+00FF come through as themselves; any other
// character becomes one '?'. Malformed input also becomes '?', one for each
// maximal run of bytes that could have begun a character (a lead byte and the
// continuation bytes it accepts), and the byte that broke the run is read
// again as the start of what follows: "\xC3(ab" gives "?(ab". Decoders that
// follow the Unicode recommendation do the same, so a stray byte costs one
// character and never eats the text behind it.
std::string Latin1FromUtf8(std::string_view utf8);

// UTF-8 text with its Latin-1 capitals (A to Z, U+00C0 to U+00DE but the sign
// U+00D7) turned into the small letters; every other byte, well-formed or
// not, is kept as it is.
std::string LowerCaseLatin1(std::string_view utf8);

// The length in bytes of the character that starts `utf8`: 1 to 4, or the
// length of the malformed run Latin1FromUtf8 turns into one '?'. 0 for empty
// text.
size_t Utf8CharLength(std::string_view utf8);

}  // namespace ui
