// Hyprland's answer to `j/cursorpos`, read apart from the socket so that any
// reply can be tried on it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui::platform::pointer {

// Reads {"x": X, "y": Y}: one JSON object whose members x and y are whole
// numbers within 32 bits, in any order, with any other members of number
// value beside them. False for anything else.
bool ParseHyprlandCursorPos(std::string_view reply, int32_t& x, int32_t& y);

}  // namespace ui::platform::pointer
