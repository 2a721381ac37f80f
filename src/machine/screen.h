#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace jubilora {

// The colour graphics adapter: a 16,384-byte interlaced video memory that is the one truth of
// the picture, the mode control register, colour select, and the 40 x 25 text grid printed
// over the graphics.
class Screen {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kBytesPerRow = 80;
  static constexpr int kBankSize = 8192;
  static constexpr std::size_t kVideoMemorySize = 16384;
  static constexpr int kTextRows = 25;
  static constexpr int kTextColumns = 40;

  // Screen modes as the program asks for them.
  static constexpr int kTextMode = 0;
  static constexpr int kGraphicsMode = 1;

  // Bits of the mode control register (port 0x3D8).
  static constexpr std::uint8_t kModeGraphics = 0x02;
  static constexpr std::uint8_t kModeBurstOff = 0x04;
  static constexpr std::uint8_t kModeVideoOn = 0x08;
  static constexpr std::uint8_t kModeBlink = 0x20;

  enum class PutAction { kPset, kPreset, kXor, kOr, kAnd };

  using VideoMemory = std::array<std::uint8_t, kVideoMemorySize>;

  Screen();

  // Offset of pixel row y (0-199) in the video memory.
  static constexpr int RowOffset(int y) { return kBankSize * (y % 2) + kBytesPerRow * (y / 2); }

  VideoMemory& Memory() { return memory_; }
  const VideoMemory& Memory() const { return memory_; }

  // Mode 1 is 320x200 four-colour graphics, mode 0 the 40 x 25 text screen; burst 1 switches
  // the colour burst off. Changing the mode clears the screen, homes the cursor and turns the
  // display on; asking for the current mode changes nothing.
  void SetScreenMode(int mode, std::optional<int> burst = std::nullopt);
  void SelectColours(int value);
  void ClearScreen();

  // Cursor on the text grid, rows 1-25 and columns 1-40; an omitted value is kept.
  void SetCursor(std::optional<int> row, std::optional<int> column);
  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }
  void PrintText(std::string_view text, bool line_end);
  // The cursor to (row, column), then the text.
  void PrintAt(int row, int column, std::string_view text, bool line_end = false);

  // Pixel coordinates with inclusive corners given in either order; colour 0-3.
  void FillBox(int x1, int y1, int x2, int y2, int colour = 3);
  void DrawBox(int x1, int y1, int x2, int y2, int colour = 3);
  int ReadPixel(int x, int y) const;  // -1 off the screen
  void SetPixel(int x, int y, int colour);

  // Block get and put in the ImageBlock layout; errors go through DeviceError.
  void GetBlock(int x1, int y1, int x2, int y2, std::span<std::uint8_t> store);
  void PutBlock(int x, int y, std::span<const std::uint8_t> store, PutAction action);

  // The mode control register: what the adapter shows. Only a mode change writes it besides
  // a direct write by the program.
  void WriteModeControl(std::uint8_t value) { mode_control_ = value; }
  std::uint8_t ModeControl() const { return mode_control_; }
  bool DisplayEnabled() const { return (mode_control_ & kModeVideoOn) != 0; }

  int Mode() const { return mode_; }
  int ColourSelect() const { return colour_select_; }

  // The picture as the monitor shows it: 320 x 200 pixels of 0xRRGGBB, all black while the
  // display is off.
  using Picture = std::array<std::uint32_t, kWidth * kHeight>;
  void Render(Picture& picture) const;
  // The RGB value of each of the four colour numbers under the current colour select.
  std::array<std::uint32_t, 4> Palette() const;

  // Text mode keeps its characters in a grid of its own.
  char TextCell(int row, int column) const { return text_[(row - 1) * kTextColumns + column - 1]; }

 private:
  void PrintCharacter(unsigned char code);
  void ScrollUp();
  void LineEnd();

  VideoMemory memory_{};
  std::array<char, kTextRows * kTextColumns> text_{};
  int mode_ = kTextMode;
  bool burst_off_ = false;
  std::uint8_t mode_control_ = kModeVideoOn | kModeBlink;
  int colour_select_ = 0;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

}  // namespace jubilora
