#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "machine/screen.h"

namespace jubilora {

// The screen's picture as a video encoder takes it: 4:2:0 planes (Y at the frame's size, then
// U and V at half its size each way) in the BT.601 colours of studio range that the native
// video files say they hold. Every pixel of the frame takes the colour of one pixel of the
// screen, so each screen pixel becomes a whole block of the frame's.
class FramePlanes {
 public:
  // `width` and `height` are even.
  FramePlanes(int width, int height);

  void Fill(const Screen::Picture& picture);

  // Y, U and V one after the other, each row without padding.
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // One plane of `step` frame pixels a sample, from the screen's values of that plane.
  void FillPlane(std::span<const std::uint8_t> screen_values, int step, std::uint8_t* out) const;

  int width_;
  int height_;
  // The screen's pixel each column and row of the frame shows.
  std::vector<int> source_column_;
  std::vector<int> source_row_;
  std::vector<std::uint8_t> screen_y_;
  std::vector<std::uint8_t> screen_u_;
  std::vector<std::uint8_t> screen_v_;
  // The screen rows whose colours differ from the last picture's; the others are not drawn again.
  std::vector<bool> changed_rows_;
  bool filled_ = false;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace jubilora
