// Writes pixels as an uncompressed 24-bit BMP file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WriteBmp24(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width,
                int32_t height);
