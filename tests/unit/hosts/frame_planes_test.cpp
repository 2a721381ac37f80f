#include "hosts/shared/frame_planes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace jubilora {
namespace {

struct ColourCase {
  std::uint32_t rgb;
  std::uint8_t y, u, v;
};

// The studio-range BT.601 values every decoder turns back into these colours.
TEST(FramePlanes, ColoursAreBt601StudioRange) {
  const ColourCase cases[] = {
      {0x000000, 16, 128, 128}, {0xFFFFFF, 235, 128, 128}, {0xFF0000, 81, 90, 240},
      {0x00FF00, 145, 54, 34},  {0x0000FF, 41, 240, 110},  {0x55FFFF, 191, 153, 53},
  };
  for (const ColourCase& c : cases) {
    auto picture = std::make_unique<Screen::Picture>();
    picture->fill(c.rgb);
    FramePlanes planes(640, 480);
    planes.Fill(*picture);
    const auto bytes = planes.Bytes();
    const std::size_t luma = 640 * 480;
    EXPECT_EQ(bytes[luma / 2], c.y) << std::hex << c.rgb;
    EXPECT_EQ(bytes[luma + luma / 8], c.u) << std::hex << c.rgb;
    EXPECT_EQ(bytes[luma + luma / 4 + luma / 8], c.v) << std::hex << c.rgb;
  }
}

// One lit screen pixel at (1, 1) becomes the block of the frame that shows it, and nothing else:
// 4 columns of 1280 and, 200 rows to 960 being no whole number, the 5 rows that fall on it.
TEST(FramePlanes, EveryScreenPixelIsAWholeBlock) {
  auto picture = std::make_unique<Screen::Picture>();
  picture->fill(0);
  (*picture)[Screen::kWidth + 1] = 0xFFFFFF;
  FramePlanes planes(1280, 960);
  planes.Fill(*picture);
  const auto bytes = planes.Bytes();
  ASSERT_EQ(bytes.size(), std::size_t{1280} * 960 * 3 / 2);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool lit = x >= 4 && x <= 7 && y >= 5 && y <= 9;
      EXPECT_EQ(bytes[static_cast<std::size_t>(y) * 1280 + x], lit ? 235 : 16)
          << "at " << x << "," << y;
    }
  }
}

// Only the rows that changed are drawn again, and the planes are those of the new picture alone.
TEST(FramePlanes, APictureAfterAnotherIsWhollyItsOwn) {
  auto first = std::make_unique<Screen::Picture>();
  auto second = std::make_unique<Screen::Picture>();
  for (std::size_t i = 0; i < first->size(); ++i) {
    (*first)[i] = (i / Screen::kWidth) % 7 == 0 ? 0xFF5555 : 0x000000;
  }
  *second = *first;
  for (int column = 100; column < 140; ++column) {
    (*second)[50 * Screen::kWidth + column] = 0x55FFFF;   // one row changes
    (*second)[199 * Screen::kWidth + column] = 0xFFFFFF;  // and the last
  }
  FramePlanes after(1280, 960);
  after.Fill(*first);
  after.Fill(*second);
  FramePlanes alone(1280, 960);
  alone.Fill(*second);
  EXPECT_TRUE(std::ranges::equal(after.Bytes(), alone.Bytes()));
}

}  // namespace
}  // namespace jubilora
