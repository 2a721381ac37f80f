#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace jubilora {

// An 8-bit picture for a PNG file: `channels` bytes a pixel (1 grey, 3 RGB), row by row.
struct PngPicture {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::span<const std::uint8_t> bytes;
  // The resolution written into the file, when known.
  std::uint32_t pixels_per_metre = 0;
};

// False when the picture is inconsistent or the file cannot be written. The file is named only
// when it is whole.
bool WritePng(const std::filesystem::path& path, const PngPicture& picture);
// The same into a stream the caller closes.
bool WritePng(std::FILE* file, const PngPicture& picture);

// Writes a picture of 0xRRGGBB pixels, row by row, as an 8-bit RGB PNG file. False when the file
// cannot be written.
bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 std::span<const std::uint32_t> pixels);

}  // namespace jubilora
