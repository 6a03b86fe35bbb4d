// Little-endian fields of the Windows file formats we read (BMP, ICO).
#pragma once

#include <cstdint>

namespace ui {

inline uint32_t ReadU16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

inline uint32_t ReadU32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace ui
