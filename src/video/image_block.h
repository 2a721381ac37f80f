#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace jubilora {

// An ImageBlock seen through the storage that holds it, from its first word to the end of that
// storage: word 0 the width in bits (2 per pixel), word 1 the height in rows, then the rows,
// four pixels to a byte with the leftmost pixel in bits 7-6. Storage too short for the two
// words reads as an empty block.
using ImageBlockBytes = std::span<const std::uint8_t>;

inline constexpr std::size_t kImageBlockHeaderBytes = 4;

inline int ImageBlockWidthBits(ImageBlockBytes block) {
  return block.size() < kImageBlockHeaderBytes ? 0 : block[0] | block[1] << 8;
}

inline int ImageBlockHeight(ImageBlockBytes block) {
  return block.size() < kImageBlockHeaderBytes ? 0 : block[2] | block[3] << 8;
}

// Bytes of a row as the direct video routines take them: whole bytes only.
inline int ImageBlockRowBytes(ImageBlockBytes block) {
  return ImageBlockWidthBits(block) / 8;
}

}  // namespace jubilora
