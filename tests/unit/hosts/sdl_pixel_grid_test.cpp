/*
 * Checks how a picture gets into a window in two steps: finding the rectangles where two pictures
 * differ, and spreading picture pixels over whole window pixels. Screens are rendered to pictures;
 * one table feeds pairs of them to ChangedParts, and the other draws them through a PixelGrid into
 * a WindowPixels buffer that is read back pixel by pixel. The two steps meet where the changed
 * parts are drawn over an old picture and must give the same window as a full drawing.
 */
#include "hosts/sdl/sdl_pixel_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/screen_fixture.h"

namespace jubilora {
namespace {

using Picture = Screen::Picture;

// The picture lives on the heap and is handed to the caller, so a test can hold two of them
// without putting them on the stack.
std::unique_ptr<Picture> PictureOf(const Screen& screen) {
  auto picture = std::make_unique<Picture>();
  screen.Render(*picture);
  return picture;
}

// A picture with something in every colour, and edges at many places.
Screen BusyScreen() {
  Screen screen = test::GraphicsScreen();
  // Boxes step down the diagonal, 4 to 8 pixels wide and 3 rows high, with colours cycling through
  // 0 to 3. The last one, i = 39, covers x 312 to 319 and y 195 to 197, so the loop just fits the
  // screen.
  for (int i = 0; i < 40; ++i) screen.FillBox(i * 8, i * 5, i * 8 + 3 + i % 5, i * 5 + 2, i % 4);
  // The frame comes last, so the outermost rows and columns hold colour 3 even where a box reached
  // them.
  screen.DrawBox(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, 3);
  return screen;
}

struct ChangeCase {
  const char* name;
  std::vector<PixelRect> boxes;     // filled boxes, inclusive corners as x1, y1, x2, y2
  // Unlike in boxes, w and h are sizes here: the box 10,10 to 20,12 is expected as 10, 10, 11, 3.
  std::vector<PixelRect> expected;  // the changed parts
};

class ChangedPartsTable : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedPartsTable, CoverExactlyTheChangedRows) {
  const ChangeCase& c = GetParam();
  const Screen before = test::GraphicsScreen();
  Screen after = test::GraphicsScreen();
  // The w and h of a box are passed on as its second corner, not as a size.
  for (const PixelRect& box : c.boxes) after.FillBox(box.x, box.y, box.w, box.h, 3);
  const auto old_picture = PictureOf(before);
  const auto new_picture = PictureOf(after);
  // Comparing the vectors fixes the number and the order of the parts too, not just their place.
  EXPECT_EQ(ChangedParts(*old_picture, *new_picture), c.expected) << c.name;
}

// Changed rows with unchanged rows between them give separate parts. Touching rows are joined:
// rows 10 to 12 and 13 to 14 make 5 rows, and x 10 to 210 makes a width of 201.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangedPartsTable,
    ::testing::Values(
        ChangeCase{"NothingChanged", {}, {}},
        ChangeCase{"OnePixel", {{17, 33, 17, 33}}, {{17, 33, 1, 1}}},
        ChangeCase{
            "TheCorners", {{0, 0, 0, 0}, {319, 199, 319, 199}}, {{0, 0, 1, 1}, {319, 199, 1, 1}}},
        ChangeCase{"TwoRunsOfRows",
                   {{10, 10, 20, 12}, {100, 50, 101, 50}},
                   {{10, 10, 11, 3}, {100, 50, 2, 1}}},
        // Rows that touch make one part, as wide as both.
        ChangeCase{"RowsThatTouch", {{10, 10, 20, 12}, {200, 13, 210, 14}}, {{10, 10, 201, 5}}},
        ChangeCase{"AllOfIt", {{0, 0, 319, 199}}, {{0, 0, 320, 200}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) {
      // This becomes part of the test's name, where googletest takes letters, digits and
      // underscores, so a case's name can hold no spaces.
      return std::string(param.param.name);
    });

// A window's pixels, 0xRRGGBB, with a colour no picture has where nothing was drawn.
struct WindowPixels {
  static constexpr std::uint32_t kUntouched = 0x123456;
  WindowPixels(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kUntouched) {}
  std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
  // Bytes from one row to the next: four for each pixel and no padding, so a width of 320 gives
  // 1280.
  int pitch() const { return width * 4; }
  // The position is not checked, so callers keep x and y inside the window.
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

struct WindowCase {
  int width;
  int height;
  PixelRect area;  // the picture's area in it, as the window works it out
};

class PixelGridSizes : public ::testing::TestWithParam<WindowCase> {};

// Each picture pixel covers a block of whole window pixels, all of its colour, with blocks at
// most one pixel apart in size; the window's test samples each block's middle.
TEST_P(PixelGridSizes, EachPicturePixelIsASharpBlock) {
  const WindowCase& c = GetParam();
  const auto picture = PictureOf(BusyScreen());
  WindowPixels window(c.width, c.height);
  const PixelGrid grid(c.area);
  // The last argument is the alpha. With 0 the window's pixels equal the picture's values and can
  // be compared directly.
  grid.Draw(*picture, {0, 0, Screen::kWidth, Screen::kHeight}, window.data(), window.pitch(), 0);

  // The smallest sizes start at the window's size and the largest at 0, so the first block
  // replaces all four.
  int narrowest = c.width;
  int widest = 0;
  int lowest = c.height;
  int tallest = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const PixelRect block = grid.WindowPart({x, y, 1, 1});
      narrowest = std::min(narrowest, block.w);
      widest = std::max(widest, block.w);
      lowest = std::min(lowest, block.h);
      tallest = std::max(tallest, block.h);
      const std::uint32_t colour = (*picture)[static_cast<std::size_t>(y * Screen::kWidth + x)];
      for (int wy = block.y; wy < block.y + block.h; ++wy) {
        for (int wx = block.x; wx < block.x + block.w; ++wx) {
          // An assertion, so that a wrong mapping stops at its first bad pixel and does not report
          // thousands.
          ASSERT_EQ(window.At(wx, wy), colour) << "picture pixel " << x << "," << y;
        }
      }
    }
  }
  // Sizes may differ where the division leaves a rest: 240 window rows for 200 picture rows need
  // blocks 1 and 2 high.
  EXPECT_LE(widest - narrowest, 1);
  EXPECT_LE(tallest - lowest, 1);
  EXPECT_EQ(grid.WindowPart({0, 0, Screen::kWidth, Screen::kHeight}), c.area);
  // Nothing outside the area is drawn: the bars stay as they were.
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // The right and bottom edges are exclusive: an area at x 40 with width 960 ends at x 999,
      // and x 1000 is in the bar.
      const bool inside =
          x >= c.area.x && x < c.area.x + c.area.w && y >= c.area.y && y < c.area.y + c.area.h;
      if (!inside) {
        ASSERT_EQ(window.At(x, y), WindowPixels::kUntouched) << x << "," << y;
      }
    }
  }
}

// Drawing only the changed parts over the last picture gives what drawing all of it gives.
TEST_P(PixelGridSizes, ChangedPartsGiveTheWholePicture) {
  const WindowCase& c = GetParam();
  const Screen before = BusyScreen();
  Screen after = BusyScreen();
  // The changes lie in rows 7, 120 and 150 to 199, with unchanged rows between them, so they make
  // three parts.
  after.FillBox(5, 7, 9, 7, 2);
  after.FillBox(300, 150, 319, 199, 1);
  after.SetPixel(150, 120, 2);
  const auto old_picture = PictureOf(before);
  const auto new_picture = PictureOf(after);
  const PixelGrid grid(c.area);
  const PixelRect all{0, 0, Screen::kWidth, Screen::kHeight};

  WindowPixels updated(c.width, c.height);
  grid.Draw(*old_picture, all, updated.data(), updated.pitch(), 0);
  const std::vector<PixelRect> parts = ChangedParts(*old_picture, *new_picture);
  // Without this count the test would also pass if ChangedParts gave the whole picture as one
  // part.
  ASSERT_EQ(parts.size(), 3u);
  for (const PixelRect& part : parts) {
    grid.Draw(*new_picture, part, updated.data(), updated.pitch(), 0);
  }
  WindowPixels whole(c.width, c.height);
  grid.Draw(*new_picture, all, whole.data(), whole.pitch(), 0);
  EXPECT_EQ(updated.pixels, whole.pixels);
}

// The sizes cover no bars, bars at the sides and bars above and below, with whole and broken
// scales. At 1001 by 1000, 320 columns share 1001 pixels and 200 rows share 750, so blocks are 3
// or 4 pixels each way.
INSTANTIATE_TEST_SUITE_P(Windows, PixelGridSizes,
                         ::testing::Values(WindowCase{320, 240, {0, 0, 320, 240}},
                                           WindowCase{960, 720, {0, 0, 960, 720}},
                                           WindowCase{1040, 720, {40, 0, 960, 720}},
                                           WindowCase{1001, 1000, {0, 124, 1001, 750}},
                                           WindowCase{1366, 768, {171, 0, 1024, 768}}),
                         [](const ::testing::TestParamInfo<WindowCase>& row) {
                           return std::to_string(row.param.width) + "x" +
                                  std::to_string(row.param.height);
                         });

TEST(PixelGrid, AlphaIsAddedToEveryPixel) {
  const auto picture = PictureOf(BusyScreen());
  // The area fills this window, so no bar is left out of the check. The untouched colour has a
  // zero top byte, and a pixel missed by the drawing would fail.
  WindowPixels window(320, 240);
  PixelGrid({0, 0, 320, 240})
      .Draw(*picture, {0, 0, Screen::kWidth, Screen::kHeight}, window.data(), window.pitch(),
            0xFF000000);
  EXPECT_TRUE(std::all_of(window.pixels.begin(), window.pixels.end(),
                          [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; }));
}

}  // namespace
}  // namespace jubilora
