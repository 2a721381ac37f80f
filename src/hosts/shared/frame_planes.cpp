/*
 * Turns each picture into the three planes of a video frame, redrawing only what changed. The
 * constructor works out once which screen pixel each frame column and row shows. Fill converts the
 * picture at the screen's size and marks the rows whose values differ from the last call's.
 * FillPlane then enlarges those rows into the frame's bytes, which are kept from call to call.
 */
#include "hosts/shared/frame_planes.h"

#include <cmath>
#include <cstring>

namespace jubilora {
namespace {

constexpr std::size_t kScreenPixels = std::size_t{Screen::kWidth} * Screen::kHeight;

// A weighted sum of 8-bit R, G and B (weights per 255) around `offset`, rounded.
std::uint8_t Studio(double weighted, double offset) {
  // White's three luma weights add up to 219, so 255 in each channel gives 16 + 219 = 235; its
  // chroma weights cancel out and leave 128.
  return static_cast<std::uint8_t>(std::lround(offset + weighted / 255.0));
}

}  // namespace

FramePlanes::FramePlanes(int width, int height)
    : width_(width),
      height_(height),
      screen_y_(kScreenPixels),
      screen_u_(kScreenPixels),
      screen_v_(kScreenPixels),
      changed_rows_(Screen::kHeight),
      bytes_(static_cast<std::size_t>(width) * height * 3 / 2) {
  for (int x = 0; x < width; ++x) source_column_.push_back(x * Screen::kWidth / width);
  // At a height of 480, frame rows 0 to 2 show screen row 0, and rows 3 and 4 show row 1.
  for (int y = 0; y < height; ++y) source_row_.push_back(y * Screen::kHeight / height);
}

void FramePlanes::Fill(const Screen::Picture& picture) {
  // Neighbouring pixels mostly share their colour, and each is converted only once.
  std::uint32_t converted = ~std::uint32_t{0};
  std::uint8_t y = 0;
  std::uint8_t u = 0;
  std::uint8_t v = 0;
  for (int row = 0; row < Screen::kHeight; ++row) {
    bool changed = !filled_;
    for (int column = 0; column < Screen::kWidth; ++column) {
      const std::size_t i = static_cast<std::size_t>(row) * Screen::kWidth + column;
      // Without its top byte no pixel can equal the all-ones start value, so the first one is
      // always converted.
      const std::uint32_t rgb = picture[i] & 0xFFFFFF;
      if (rgb != converted) {
        converted = rgb;
        const double r = (rgb >> 16) & 0xFF;
        const double g = (rgb >> 8) & 0xFF;
        const double b = rgb & 0xFF;
        y = Studio(65.481 * r + 128.553 * g + 24.966 * b, 16);
        u = Studio(-37.797 * r - 74.203 * g + 112.0 * b, 128);
        v = Studio(112.0 * r - 93.786 * g - 18.214 * b, 128);
      }
      // The old values must be compared before the new ones overwrite them.
      changed = changed || screen_y_[i] != y || screen_u_[i] != u || screen_v_[i] != v;
      screen_y_[i] = y;
      screen_u_[i] = u;
      screen_v_[i] = v;
    }
    changed_rows_[static_cast<std::size_t>(row)] = changed;
  }
  filled_ = true;
  const std::size_t luma = static_cast<std::size_t>(width_) * height_;
  FillPlane(screen_y_, 1, bytes_.data());
  FillPlane(screen_u_, 2, bytes_.data() + luma);
  FillPlane(screen_v_, 2, bytes_.data() + luma + luma / 4);
}

void FramePlanes::FillPlane(std::span<const std::uint8_t> screen_values, int step,
                            std::uint8_t* out) const {
  const int width = width_ / step;
  const int height = height_ / step;
  for (int y = 0; y < height; ++y) {
    // With step 2, sample row 1 looks up frame row 2: chroma is taken from one pixel, not averaged
    // over four.
    const int from = source_row_[static_cast<std::size_t>(y * step)];
    // The frame keeps the rows of screen rows that stayed the same.
    if (!changed_rows_[static_cast<std::size_t>(from)]) continue;
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * width;
    // Rows that show the same screen row are copies.
    if (y > 0 && from == source_row_[static_cast<std::size_t>((y - 1) * step)]) {
      // The row above shows the same changed screen row, so this pass has already drawn it.
      std::memcpy(row, row - width, static_cast<std::size_t>(width));
      continue;
    }
    const std::uint8_t* source =
        screen_values.data() + static_cast<std::ptrdiff_t>(from) * Screen::kWidth;
    for (int x = 0; x < width; ++x) {
      row[x] = source[source_column_[static_cast<std::size_t>(x * step)]];
    }
  }
}

}  // namespace jubilora
