/*
 * Keeps two stores, character cells for text mode and packed two-bit pixels for graphics mode, and
 * Render turns the one the mode selects into an RGB picture. Printing fills the cell or draws the
 * glyph at the cursor, then moves on through LineEnd and, on the bottom row, ScrollUp. Glyphs,
 * boxes and blocks are drawn through SetPixel, while PixelAt reads pixels back. Pixels hold colour
 * numbers that are looked up only at rendering, so a new colour selection also changes what is
 * already drawn. Arguments that raise an error are checked before anything changes.
 */
#include "machine/screen.h"

#include <algorithm>
#include <utility>

#include "machine/charset.h"
#include "machine/device_error.h"

namespace jubilora {
namespace {

// The adapter's sixteen colours, 0xRRGGBB, by colour number.
constexpr std::array<std::uint32_t, 16> kAdapterColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int kGlyphColour = 3;

int PixelAt(const Screen::VideoMemory& memory, int x, int y) {
  // Four pixels share a byte, the leftmost in the highest bits: x = 5 is in byte 1 of its row,
  // shifted down by 4.
  const std::uint8_t byte = memory[Screen::RowOffset(y) + x / 4];
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

void RequireOnScreen(int x, int y) {
  if (x < 0 || x >= Screen::kWidth || y < 0 || y >= Screen::kHeight) {
    throw DeviceError(kIllegalFunctionCall);
  }
}

int BlockRowBytes(int width_bits) {
  return (width_bits + 7) / 8;
}

}  // namespace

Screen::Screen() {
  text_.fill(' ');
}

void Screen::SetScreenMode(int mode, std::optional<int> burst) {
  if (mode != kTextMode && mode != kGraphicsMode) throw DeviceError(kIllegalFunctionCall);
  if (burst && *burst != 0 && *burst != 1) throw DeviceError(kIllegalFunctionCall);
  // Without a burst argument the present setting stays. Asking for the mode and burst already in
  // force returns below without clearing the screen.
  const bool burst_off = burst ? *burst == 1 : burst_off_;
  if (mode == mode_ && burst_off == burst_off_) return;

  mode_ = mode;
  burst_off_ = burst_off;
  const std::uint8_t burst_bit = burst_off ? kModeBurstOff : 0;
  mode_control_ = mode == kGraphicsMode ? std::uint8_t(kModeGraphics | burst_bit | kModeVideoOn)
                                        : std::uint8_t(kModeVideoOn | kModeBlink | burst_bit);
  ClearScreen();
}

void Screen::SelectColours(int value) {
  if (value < 0 || value > 255) throw DeviceError(kIllegalFunctionCall);
  colour_select_ = value;
}

void Screen::ClearScreen() {
  memory_.fill(0);
  text_.fill(' ');
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void Screen::SetCursor(std::optional<int> row, std::optional<int> column) {
  // Both values are checked before either is stored, so a refused call leaves the cursor where it
  // was.
  if ((row && (*row < 1 || *row > kTextRows)) ||
      (column && (*column < 1 || *column > kTextColumns))) {
    throw DeviceError(kIllegalFunctionCall);
  }
  if (row) cursor_row_ = *row;
  if (column) cursor_column_ = *column;
}

void Screen::PrintText(std::string_view text, bool line_end) {
  for (const char c : text) PrintCharacter(static_cast<unsigned char>(c));
  if (line_end) LineEnd();
}

void Screen::PrintAt(int row, int column, std::string_view text, bool line_end) {
  SetCursor(row, column);
  PrintText(text, line_end);
}

void Screen::PrintCharacter(unsigned char code) {
  if (mode_ == kTextMode) {
    text_[(cursor_row_ - 1) * kTextColumns + cursor_column_ - 1] = static_cast<char>(code);
  } else {
    const Glyph& glyph = kCharacterSet[code];
    const int left = 8 * (cursor_column_ - 1);
    const int top = 8 * (cursor_row_ - 1);
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool lit = (glyph[row] >> (7 - bit)) & 1;
        // Unlit bits are written as colour 0, so a glyph replaces what was under it, and printing
        // a space erases the cell.
        SetPixel(left + bit, top + row, lit ? kGlyphColour : 0);
      }
    }
  }
  // The cursor wraps as soon as the last column is filled, so a character in the bottom right
  // corner scrolls the screen at once.
  if (++cursor_column_ > kTextColumns) LineEnd();
}

void Screen::LineEnd() {
  cursor_column_ = 1;
  if (cursor_row_ < kTextRows) {
    ++cursor_row_;
  } else {
    ScrollUp();
  }
}

void Screen::ScrollUp() {
  std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
  std::fill(text_.end() - kTextColumns, text_.end(), ' ');
  constexpr int kCellRows = 8;
  // Going from top to bottom, each row is read from 8 rows below before that row is itself
  // overwritten; the last 8 rows have no source and are blanked.
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* to = &memory_[RowOffset(y)];
    if (y + kCellRows < kHeight) {
      const std::uint8_t* from = &memory_[RowOffset(y + kCellRows)];
      std::copy(from, from + kBytesPerRow, to);
    } else {
      std::fill(to, to + kBytesPerRow, 0);
    }
  }
}

void Screen::SetPixel(int x, int y, int colour) {
  // Pixels off the screen are dropped silently, which lets DrawBox pass edges that lie partly or
  // wholly outside.
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  std::uint8_t& byte = memory_[RowOffset(y) + x / 4];
  const int shift = 6 - 2 * (x % 4);
  // Clears the pixel's two bits, then sets them, leaving its three neighbours alone. For x = 6 the
  // shift is 2: bits 0x0C are cleared and colour 2 puts in 0x08.
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

int Screen::ReadPixel(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
  return PixelAt(memory_, x, y);
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  if (colour < 0 || colour > 3) throw DeviceError(kIllegalFunctionCall);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clipping needs the corners in order, hence the swaps first. A box wholly off the screen ends
  // up with its start beyond its end, and the loops draw nothing.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kWidth - 1);
  y2 = std::min(y2, kHeight - 1);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) SetPixel(x, y, colour);
  }
}

void Screen::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  if (colour < 0 || colour > 3) throw DeviceError(kIllegalFunctionCall);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The corners are not clamped as in FillBox, because that would draw an edge along the screen's
  // border where the box has none.
  for (int x = x1; x <= x2; ++x) {
    SetPixel(x, y1, colour);
    SetPixel(x, y2, colour);
  }
  for (int y = y1; y <= y2; ++y) {
    SetPixel(x1, y, colour);
    SetPixel(x2, y, colour);
  }
}

void Screen::GetBlock(int x1, int y1, int x2, int y2, std::span<std::uint8_t> store) {
  RequireOnScreen(x1, y1);
  RequireOnScreen(x2, y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1;
  const int rows = y2 - y1 + 1;
  // Each row of a block starts on a new byte after a 4-byte header. A block of 10 by 5 pixels has
  // 20 bits, so 3 bytes, a row and needs 4 + 3 * 5 = 19 bytes.
  const int row_bytes = BlockRowBytes(2 * width);
  if (4 + static_cast<std::size_t>(row_bytes) * rows > store.size()) {
    throw DeviceError(kIllegalFunctionCall);
  }
  // The header holds the width in bits, not pixels, and then the rows, both low byte first;
  // PutBlock reads them back the same way.
  store[0] = static_cast<std::uint8_t>((2 * width) & 0xFF);
  store[1] = static_cast<std::uint8_t>((2 * width) >> 8);
  store[2] = static_cast<std::uint8_t>(rows & 0xFF);
  store[3] = static_cast<std::uint8_t>(rows >> 8);
  for (int r = 0; r < rows; ++r) {
    std::uint8_t* out = &store[4 + static_cast<std::size_t>(r) * row_bytes];
    // The pixels are combined into these bytes with OR, so old contents must go first; it also
    // leaves the unused bits at the end of a row 0.
    std::fill(out, out + row_bytes, 0);
    for (int i = 0; i < width; ++i) {
      const int colour = PixelAt(memory_, x1 + i, y1 + r);
      // Pixels are packed from the top bits of the first byte whatever x1 is, so a block can be
      // put back at any x.
      out[i / 4] = static_cast<std::uint8_t>(out[i / 4] | (colour << (6 - 2 * (i % 4))));
    }
  }
}

void Screen::PutBlock(int x, int y, std::span<const std::uint8_t> store, PutAction action) {
  if (store.size() < 4) throw DeviceError(kIllegalFunctionCall);
  const int width_bits = store[0] | (store[1] << 8);
  const int rows = store[2] | (store[3] << 8);
  const int width = width_bits / 2;
  const int row_bytes = BlockRowBytes(width_bits);
  if (width < 1 || rows < 1) throw DeviceError(kIllegalFunctionCall);
  RequireOnScreen(x, y);
  // With the top left corner also on the screen, this proves the whole block fits: a block is
  // refused rather than clipped.
  RequireOnScreen(x + width - 1, y + rows - 1);
  if (4 + static_cast<std::size_t>(row_bytes) * rows > store.size()) {
    throw DeviceError(kIllegalFunctionCall);
  }
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* in = &store[4 + static_cast<std::size_t>(r) * row_bytes];
    for (int i = 0; i < width; ++i) {
      const int block = (in[i / 4] >> (6 - 2 * (i % 4))) & 3;
      const int screen = PixelAt(memory_, x + i, y + r);
      int colour = block;
      switch (action) {
        case PutAction::kPset:
          colour = block;
          break;
        case PutAction::kPreset:
          // Inverts the colour number: 0 becomes 3 and 1 becomes 2.
          colour = 3 - block;
          break;
        case PutAction::kXor:
          // Putting the same block twice at the same place restores what was there.
          colour = screen ^ block;
          break;
        case PutAction::kOr:
          colour = screen | block;
          break;
        case PutAction::kAnd:
          colour = screen & block;
          break;
      }
      SetPixel(x + i, y + r, colour);
    }
  }
}

std::array<std::uint32_t, 4> Screen::Palette() const {
  const bool intense = (colour_select_ & 0x10) != 0;
  const int bright = intense ? 8 : 0;
  std::array<int, 3> numbers{};
  // The burst setting goes before bit 0x20, which then has no effect. Bit 0x10 adds 8 to the three
  // foreground numbers only; the background takes its own number from the low four bits. Value
  // 0x11 with the burst on gives background 1 and colours 10, 12 and 14.
  if (burst_off_) {
    numbers = {3, 4, 7};
  } else if (colour_select_ & 0x20) {
    numbers = {3, 5, 7};
  } else {
    numbers = {2, 4, 6};
  }
  return {kAdapterColours[colour_select_ & 0x0F], kAdapterColours[numbers[0] + bright],
          kAdapterColours[numbers[1] + bright], kAdapterColours[numbers[2] + bright]};
}

void Screen::Render(Picture& picture) const {
  if (!DisplayEnabled()) {
    picture.fill(0);
    return;
  }
  if (mode_ == kTextMode) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const auto code = static_cast<unsigned char>(TextCell(y / 8 + 1, x / 8 + 1));
        const bool lit = (kCharacterSet[code][y % 8] >> (7 - x % 8)) & 1;
        picture[y * kWidth + x] = lit ? kAdapterColours[7] : 0;
      }
    }
    return;
  }
  const std::array<std::uint32_t, 4> palette = Palette();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) picture[y * kWidth + x] = palette[PixelAt(memory_, x, y)];
  }
}

}  // namespace jubilora
