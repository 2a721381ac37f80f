#include "hosts/shared/frame_planes.h"

#include <cmath>
#include <cstring>

namespace jubilora {
namespace {

constexpr std::size_t kScreenPixels = std::size_t{Screen::kWidth} * Screen::kHeight;

// A weighted sum of 8-bit R, G and B (weights per 255) around `offset`, rounded.
std::uint8_t Studio(double weighted, double offset) {
  return static_cast<std::uint8_t>(std::lround(offset + weighted / 255.0));
}

}  // namespace

FramePlanes::FramePlanes(int width, int height)
    : width_(width),
      height_(height),
      screen_y_(kScreenPixels),
      screen_u_(kScreenPixels),
      screen_v_(kScreenPixels),
      bytes_(static_cast<std::size_t>(width) * height * 3 / 2) {
  for (int x = 0; x < width; ++x) source_column_.push_back(x * Screen::kWidth / width);
  for (int y = 0; y < height; ++y) source_row_.push_back(y * Screen::kHeight / height);
}

void FramePlanes::Fill(const Screen::Picture& picture) {
  for (std::size_t i = 0; i < kScreenPixels; ++i) {
    const double r = (picture[i] >> 16) & 0xFF;
    const double g = (picture[i] >> 8) & 0xFF;
    const double b = picture[i] & 0xFF;
    screen_y_[i] = Studio(65.481 * r + 128.553 * g + 24.966 * b, 16);
    screen_u_[i] = Studio(-37.797 * r - 74.203 * g + 112.0 * b, 128);
    screen_v_[i] = Studio(112.0 * r - 93.786 * g - 18.214 * b, 128);
  }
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
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * width;
    const int from = source_row_[static_cast<std::size_t>(y * step)];
    // Rows that show the same screen row are copies.
    if (y > 0 && from == source_row_[static_cast<std::size_t>((y - 1) * step)]) {
      std::memcpy(row, row - width, static_cast<std::size_t>(width));
      continue;
    }
    const std::uint8_t* source =
        screen_values.data() + static_cast<std::ptrdiff_t>(from) * Screen::kWidth;
    for (int x = 0; x < width; ++x)
      row[x] = source[source_column_[static_cast<std::size_t>(x * step)]];
  }
}

}  // namespace jubilora
