// Colours: plain 0x00RRGGBB values, or a system colour that the platform
// resolves when painting so that the user's theme is respected.
#pragma once

#include <cstdint>

#include "ui/platform.h"

namespace ui {

using TColor = uint32_t;

constexpr TColor kSystemColorFlag = 0xFF000000u;
constexpr TColor SystemColorRef(platform::SysColor c) {
    return kSystemColorFlag | static_cast<uint32_t>(c);
}

constexpr TColor clBtnFace = SystemColorRef(platform::SysColor::BtnFace);
constexpr TColor clBtnShadow = SystemColorRef(platform::SysColor::BtnShadow);
constexpr TColor clBtnHighlight = SystemColorRef(platform::SysColor::BtnHighlight);
constexpr TColor clWindowText = SystemColorRef(platform::SysColor::WindowText);
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clNavy = 0x000080;

inline uint32_t Resolve(TColor c) {
    return (c & kSystemColorFlag) == kSystemColorFlag
               ? platform::SystemColor(static_cast<platform::SysColor>(c & 0xFF))
               : c;
}

// The colour text and glyphs meant to be drawn in c are drawn in: under
// high contrast a fixed colour gives way to the scheme's window text colour,
// which the scheme makes readable on its button face.
inline uint32_t ResolveInk(TColor c, bool highContrast) {
    const bool fixed = (c & kSystemColorFlag) != kSystemColorFlag;
    return Resolve(highContrast && fixed ? clWindowText : c);
}

}  // namespace ui
