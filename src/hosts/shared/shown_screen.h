#pragma once

#include <array>
#include <cstdint>

#include "machine/screen.h"

namespace jubilora {

// What the window showed last, kept so that the screen is drawn again only when the monitor's
// picture may have changed: video memory, mode control, mode, colours and the text grid.
class ShownScreen {
 public:
  bool Matches(const Screen& screen) const {
    return known_ && mode_control_ == screen.ModeControl() && mode_ == screen.Mode() &&
           palette_ == screen.Palette() && memory_ == screen.Memory() && TextMatches(screen);
  }

  void Remember(const Screen& screen) {
    known_ = true;
    mode_control_ = screen.ModeControl();
    mode_ = screen.Mode();
    palette_ = screen.Palette();
    memory_ = screen.Memory();
    for (int row = 1; row <= Screen::kTextRows; ++row) {
      for (int column = 1; column <= Screen::kTextColumns; ++column) {
        text_[Cell(row, column)] = screen.TextCell(row, column);
      }
    }
  }

 private:
  static std::size_t Cell(int row, int column) {
    return static_cast<std::size_t>((row - 1) * Screen::kTextColumns + column - 1);
  }

  bool TextMatches(const Screen& screen) const {
    for (int row = 1; row <= Screen::kTextRows; ++row) {
      for (int column = 1; column <= Screen::kTextColumns; ++column) {
        if (text_[Cell(row, column)] != screen.TextCell(row, column)) return false;
      }
    }
    return true;
  }

  bool known_ = false;
  std::uint8_t mode_control_ = 0;
  int mode_ = 0;
  std::array<std::uint32_t, 4> palette_{};
  Screen::VideoMemory memory_{};
  std::array<char, Screen::kTextRows * Screen::kTextColumns> text_{};
};

}  // namespace jubilora
