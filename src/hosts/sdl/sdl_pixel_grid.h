#pragma once

#include <cstdint>
#include <vector>

#include "machine/screen.h"

namespace jubilora {

// A rectangle of pixels: of the picture, or of the window.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The parts of the picture that differ from one picture to the next: one rectangle for each run
// of changed rows, as wide as the changes in it. Empty when nothing changed.
std::vector<PixelRect> ChangedParts(const Screen::Picture& before, const Screen::Picture& after);

// How the picture's pixels land on an area of the window: each window pixel shows exactly one
// picture pixel, so edges stay sharp; a picture pixel covers a whole number of window pixels,
// one more here and there where the area is no whole multiple of the picture.
class PixelGrid {
 public:
  explicit PixelGrid(PixelRect area);

  const PixelRect& area() const { return area_; }
  // The window pixels that show the picture's `part`.
  PixelRect WindowPart(const PixelRect& part) const;
  // Draws the picture's `part` into window pixels of 0xRRGGBB (`pitch` bytes a row), each
  // with `alpha` added.
  void Draw(const Screen::Picture& picture, const PixelRect& part, std::uint8_t* pixels, int pitch,
            std::uint32_t alpha) const;

 private:
  // The first window column (row) of picture column (row) `n`, from the area's corner.
  int ColumnStart(int n) const { return (n * area_.w + Screen::kWidth - 1) / Screen::kWidth; }
  int RowStart(int n) const { return (n * area_.h + Screen::kHeight - 1) / Screen::kHeight; }

  PixelRect area_;
  std::vector<int> column_of_;  // the picture column each column of the area shows
};

}  // namespace jubilora
