#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace jubilora {

// Writes a picture of 0xRRGGBB pixels, row by row, as an 8-bit RGB PNG file. False when the file
// cannot be written.
bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 std::span<const std::uint32_t> pixels);

}  // namespace jubilora
