/*
 * Finds which parts of a picture changed and draws such parts, enlarged, into 32-bit window
 * pixels. ChangedParts works in screen coordinates; a PixelGrid maps those onto its area of the
 * window, WindowPart giving the rectangle covered and Draw filling it.
 */
#include "hosts/sdl/sdl_pixel_grid.h"

#include <algorithm>
#include <cstring>

namespace jubilora {

std::vector<PixelRect> ChangedParts(const Screen::Picture& before, const Screen::Picture& after) {
  std::vector<PixelRect> parts;
  PixelRect* run = nullptr;  // the run of changed rows that ends at the row before
  for (int y = 0; y < Screen::kHeight; ++y) {
    const std::uint32_t* old_row = before.data() + y * Screen::kWidth;
    const std::uint32_t* new_row = after.data() + y * Screen::kWidth;
    if (std::memcmp(old_row, new_row, Screen::kWidth * sizeof(std::uint32_t)) == 0) {
      run = nullptr;
      continue;
    }
    // The rows are known to differ, so both scans stop at a changed pixel without a bounds check.
    int first = 0;
    while (old_row[first] == new_row[first]) ++first;
    int last = Screen::kWidth - 1;
    while (old_row[last] == new_row[last]) --last;
    if (run == nullptr) {
      // Growing the vector may move its elements, but run is replaced in the same step, so it
      // never points at an old place.
      run = &parts.emplace_back(PixelRect{first, y, last - first + 1, 1});
      continue;
    }
    // The rectangle widens to cover both rows: columns 5-8 in row 10, then 3-6 in row 11, give x
    // 3, y 10, width 6, height 2.
    const int left = std::min(run->x, first);
    const int right = std::max(run->x + run->w - 1, last);
    *run = PixelRect{left, run->y, right - left + 1, run->h + 1};
  }
  return parts;
}

PixelGrid::PixelGrid(PixelRect area) : area_(area), column_of_(static_cast<std::size_t>(area.w)) {
  for (int x = 0; x < area_.w; ++x) {
    // With 320 columns over a width of 480, window columns 0 to 3 take source columns 0, 0, 1 and
    // 2. An area without width skips the loop, and so the division.
    column_of_[static_cast<std::size_t>(x)] = x * Screen::kWidth / area_.w;
  }
}

PixelRect PixelGrid::WindowPart(const PixelRect& part) const {
  const int left = ColumnStart(part.x);
  const int top = RowStart(part.y);
  // Sizes are differences between edge positions, so neighbouring parts meet without gap or
  // overlap even at uneven scales.
  return PixelRect{area_.x + left, area_.y + top, ColumnStart(part.x + part.w) - left,
                   RowStart(part.y + part.h) - top};
}

void PixelGrid::Draw(const Screen::Picture& picture, const PixelRect& part, std::uint8_t* pixels,
                     int pitch, std::uint32_t alpha) const {
  const PixelRect window = WindowPart(part);
  if (window.w <= 0) return;
  const auto bytes = static_cast<std::size_t>(window.w) * sizeof(std::uint32_t);
  for (int y = part.y; y < part.y + part.h; ++y) {
    const int top = area_.y + RowStart(y);
    const int bottom = area_.y + RowStart(y + 1);
    // In an area lower than the screen, some rows get no window row at all.
    if (top == bottom) continue;
    const std::uint32_t* source = picture.data() + y * Screen::kWidth;
    auto* first_row = reinterpret_cast<std::uint32_t*>(pixels + top * pitch) + window.x;
    for (int x = 0; x < window.w; ++x) {
      // column_of_ counts from the area's left edge, so the window position is shifted back before
      // the lookup.
      first_row[x] = source[column_of_[static_cast<std::size_t>(window.x - area_.x + x)]] | alpha;
    }
    // The remaining window rows of this screen row are copies of the first, which saves the
    // lookups.
    for (int row = top + 1; row < bottom; ++row) {
      std::memcpy(pixels + row * pitch + window.x * 4, first_row, bytes);
    }
  }
}

}  // namespace jubilora
