#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/program.h"

namespace jubilora::test {

// A byte of block row `row`, byte column `column`: a value no two places of a small block
// share, and never 0, so that a byte drawn in the wrong place or not at all shows.
inline std::uint8_t MarkByte(int row, int column) {
  return static_cast<std::uint8_t>(1 + (row * 37 + column * 11) % 251);
}

// An ImageBlock `row_bytes` byte columns wide and `rows` high filled by `byte`.
inline std::vector<std::uint8_t> MakeBlock(
    int row_bytes, int rows, const std::function<std::uint8_t(int, int)>& byte = MarkByte) {
  std::vector<std::uint8_t> block(4 + static_cast<std::size_t>(row_bytes) * rows);
  const int width_bits = 8 * row_bytes;
  block[0] = static_cast<std::uint8_t>(width_bits);
  block[1] = static_cast<std::uint8_t>(width_bits >> 8);
  block[2] = static_cast<std::uint8_t>(rows);
  block[3] = static_cast<std::uint8_t>(rows >> 8);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < row_bytes; ++x) {
      block[4 + static_cast<std::size_t>(y * row_bytes + x)] = byte(y, x);
    }
  }
  return block;
}

// A decoded sheet: the index of word positions, then the blocks in order on word boundaries.
inline std::vector<std::uint8_t> MakeSheet(const std::vector<std::vector<std::uint8_t>>& blocks) {
  std::vector<std::uint8_t> sheet(2 * blocks.size());
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const std::size_t word = sheet.size() / 2;
    sheet[2 * k] = static_cast<std::uint8_t>(word);
    sheet[2 * k + 1] = static_cast<std::uint8_t>(word >> 8);
    sheet.insert(sheet.end(), blocks[k].begin(), blocks[k].end());
    if (sheet.size() % 2 != 0) sheet.push_back(0);
  }
  return sheet;
}

// Puts a decoded sheet straight into the PictureBuffer, as if it had been loaded.
inline void PlaceSheet(Program& program, std::span<const std::uint8_t> sheet) {
  std::copy(sheet.begin(), sheet.end(), program.pictures.state.PictureBuffer.SheetArea().begin());
}

// A sheet file as the loader reads it: the stream's length, high byte first, then the stream.
inline std::string SheetFileBytes(const std::vector<std::uint8_t>& stream) {
  std::string file;
  file += static_cast<char>(stream.size() >> 8);
  file += static_cast<char>(stream.size() & 0xFF);
  file.append(stream.begin(), stream.end());
  return file;
}

}  // namespace jubilora::test
