// The classic Windows palette for the system colours: what the X11 backend
// shows (X has no system colours) and what the headless backend starts with.
// One table, so that a headless render matches the X11 window by default.
#pragma once

#include <array>
#include <cstdint>

#include "ui/platform.h"

namespace ui::platform {

// By SysColor: button face, shadow, highlight, window text; 0x00RRGGBB.
inline constexpr std::array<uint32_t, static_cast<size_t>(SysColor::Count)> kClassicColors = {
    0xD4D0C8, 0x808080, 0xFFFFFF, 0x000000};

inline uint32_t ClassicColor(SysColor which) {
    const auto index = static_cast<size_t>(which);
    return index < kClassicColors.size() ? kClassicColors[index] : 0x000000;
}

}  // namespace ui::platform
