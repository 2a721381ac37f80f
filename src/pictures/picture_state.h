#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace jubilora {

// The one buffer every picture sheet is loaded into: the decoded sheet in bytes 0-31,999 and,
// above it, the RawSheetArea that receives the sheet file as read. Words are stored low byte
// first. The disk maker and the printing borrow the whole buffer as scratch space.
class PictureBufferStore {
 public:
  static constexpr std::size_t kWords = 27001;
  static constexpr std::size_t kBytes = 2 * kWords;
  static constexpr std::size_t kSheetAreaBytes = 32000;
  static constexpr std::size_t kRawSheetAreaBytes = kBytes - kSheetAreaBytes;

  std::span<std::uint8_t, kBytes> Bytes() { return bytes_; }
  std::span<const std::uint8_t, kBytes> Bytes() const { return bytes_; }
  std::span<std::uint8_t, kSheetAreaBytes> SheetArea() { return Bytes().first<kSheetAreaBytes>(); }
  std::span<const std::uint8_t, kSheetAreaBytes> SheetArea() const {
    return Bytes().first<kSheetAreaBytes>();
  }
  std::span<std::uint8_t, kRawSheetAreaBytes> RawSheetArea() {
    return Bytes().last<kRawSheetAreaBytes>();
  }
  std::span<const std::uint8_t, kRawSheetAreaBytes> RawSheetArea() const {
    return Bytes().last<kRawSheetAreaBytes>();
  }

  // Word `index` (0-27,000).
  std::uint16_t Word(std::size_t index) const {
    return static_cast<std::uint16_t>(bytes_[2 * index] | bytes_[2 * index + 1] << 8);
  }

 private:
  std::array<std::uint8_t, kBytes> bytes_{};
};

// The pictures' shared state: the PictureBuffer, the sprite position tables, the sprite to draw
// and the clip state handed to the next draw.
struct PictureState {
  // Entries 0-35; sprite numbers with positions run from 1.
  static constexpr std::size_t kSpriteEntries = 36;

  PictureBufferStore PictureBuffer;

  std::array<std::int16_t, kSpriteEntries> SpriteColumn{};  // byte columns (4 pixels each)
  std::array<std::int16_t, kSpriteEntries> SpriteRow{};     // pixel rows
  std::int16_t CurrentSprite = 0;

  // The clip state: 0 between draws, meaning the whole image.
  std::int16_t LeftSkip = 0;
  std::int16_t TopSkip = 0;
  std::int16_t CopyWidth = 0;
  std::int16_t CopyRows = 0;

  // On: sprites are kept inside byte columns 3-76, clear of the show's frame.
  bool EdgeClipping = false;
};

}  // namespace jubilora
