#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace jubilora::sheets {

// A refusal or failure of the sheet tool, with the message the developer sees.
class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture of palette indices, one byte per pixel, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool operator==(const IndexedImage&) const = default;
};

// The screen's four colours as 0xRRGGBB: black, light cyan, light red, white.
inline constexpr std::uint32_t kSheetColours[4] = {0x000000, 0x55FFFF, 0xFF5555, 0xFFFFFF};

// Reads an indexed (palette) PNG file of any bit depth; the indices are returned as they stand.
// Any other kind of PNG, or a file that is not a PNG, is refused.
IndexedImage ReadIndexedPng(const std::filesystem::path& path);

// Writes an 8-bit indexed PNG whose palette holds the four sheet colours.
void WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);

}  // namespace jubilora::sheets
