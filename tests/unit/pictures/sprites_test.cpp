/*
 * Checks which bytes of a sprite reach the screen, and that drawing clears the clip settings
 * afterwards. Each case places a sheet, sets the picture state the way a caller would, draws once
 * and compares screen memory with the expected rectangle. DrawSprite is tested at the edges of the
 * picture area, columns 3 to 76, with preset clip values and with image numbers the sheet lacks.
 * DrawBannerColumn is tested for the one banner column it copies at the sprite's position.
 */
#include "pictures/sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"
#include "video/row_address_table.h"

namespace jubilora {
namespace {

// What must be on the screen afterwards: block byte columns [first_image_column,
// first_image_column + count) of rows [first_row, first_row + rows) at screen column
// `first_screen_column`, nothing else.
struct Drawn {
  int first_screen_column = 0;
  int first_image_column = 0;
  int count = 0;
  int first_row = 0;
  int rows = 0;
};

// A copy_width or copy_rows of 0 sets no limit, so the whole image is drawn as far as the frame
// allows.
struct SpriteCase {
  const char* name;
  int width;  // byte columns of image 2
  int height;
  int column;
  bool edge_clipping;
  int copy_width;  // preset clip state
  int copy_rows;
  int left_skip;
  Drawn drawn;
};

// With 200 screen rows this leaves 170 below the sprite's top, which is why the 174-row case
// expects 170 rows even though edge clipping is off.
constexpr int kRow = 30;

class SpriteDrawing : public ::testing::TestWithParam<SpriteCase> {};

// Looks at every visible byte, so a stray byte anywhere fails as surely as a missing one.
void ExpectScreen(const Screen& screen, const Drawn& d) {
  const auto& memory = screen.Memory();
  int drawn_bytes = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kBytesPerRow; ++x) {
      const std::uint8_t byte = memory[kRowAddressTable[static_cast<std::size_t>(y)] + x];
      const int i = y - kRow;
      const int j = x - d.first_screen_column;
      const bool inside = i >= d.first_row && i < d.first_row + d.rows && j >= 0 && j < d.count;
      if (inside) {
        ASSERT_EQ(byte, test::MarkByte(i, d.first_image_column + j)) << "at " << x << ", " << y;
        ++drawn_bytes;
      } else {
        ASSERT_EQ(byte, 0) << "drawn outside the expected rectangle at " << x << ", " << y;
      }
    }
  }
  // Expected columns or rows beyond the screen are never visited by the loops; the count catches a
  // case that asks for them.
  EXPECT_EQ(drawn_bytes, d.count * d.rows);
}

TEST_P(SpriteDrawing, CutsToTheFrameAndResetsTheClipState) {
  const SpriteCase& c = GetParam();
  test::TestProgram machine;
  Program& program = machine.program;
  // The small first image makes the sprite number matter: drawing image 1 by mistake would not
  // give the expected rectangle.
  test::PlaceSheet(program,
                   test::MakeSheet({test::MakeBlock(1, 1), test::MakeBlock(c.width, c.height)}));
  PictureState& p = program.pictures.state;
  p.EdgeClipping = c.edge_clipping;
  p.SpriteColumn[2] = static_cast<std::int16_t>(c.column);
  p.SpriteRow[2] = kRow;
  p.CurrentSprite = 2;
  p.CopyWidth = static_cast<std::int16_t>(c.copy_width);
  p.CopyRows = static_cast<std::int16_t>(c.copy_rows);
  p.LeftSkip = static_cast<std::int16_t>(c.left_skip);

  DrawSprite(program.pictures);

  ExpectScreen(machine.machine.screen(), c.drawn);
  // The clip values serve one drawing only. If they stayed set, the next sprite would be cut by
  // them too. The sprite number is not part of that and must survive.
  EXPECT_EQ(p.LeftSkip, 0);
  EXPECT_EQ(p.TopSkip, 0);
  EXPECT_EQ(p.CopyWidth, 0);
  EXPECT_EQ(p.CopyRows, 0);
  EXPECT_EQ(p.CurrentSprite, 2);
}

// At column 1 the two columns left of 3 are skipped, so 10 - 2 = 8 are drawn from column 3; at
// column 70 there is room for 77 - 70 = 7. A preset LeftSkip comes off the width: 30 - 22 = 8. It
// also comes off a preset CopyWidth, so 4 - 8 is below zero and nothing is drawn, although the
// image has 10 columns. In the replaced case both skips come off, 10 - 5 - 2 = 3, while the copy
// starts at image column 2.
INSTANTIATE_TEST_SUITE_P(
    Columns, SpriteDrawing,
    ::testing::Values(
        SpriteCase{"at_3_whole", 10, 4, 3, true, 0, 0, 0, {3, 0, 10, 0, 4}},
        SpriteCase{"at_3_just_fits", 74, 2, 3, true, 0, 0, 0, {3, 0, 74, 0, 2}},
        SpriteCase{"at_1_left_two_cut", 10, 4, 1, true, 0, 0, 0, {3, 2, 8, 0, 4}},
        SpriteCase{"at_3_minus_w_nothing", 10, 4, -7, true, 0, 0, 0, {0, 0, 0, 0, 0}},
        SpriteCase{"further_left_nothing", 10, 4, -8, true, 0, 0, 0, {0, 0, 0, 0, 0}},
        SpriteCase{"at_70_cut_right", 10, 4, 70, true, 0, 0, 0, {70, 0, 7, 0, 4}},
        SpriteCase{"at_76_first_column_only", 10, 4, 76, true, 0, 0, 0, {76, 0, 1, 0, 4}},
        SpriteCase{"at_77_nothing", 10, 4, 77, true, 0, 0, 0, {0, 0, 0, 0, 0}},
        SpriteCase{"at_127_nothing", 10, 4, 127, true, 0, 0, 0, {0, 0, 0, 0, 0}},
        // Wider than the picture area and cut on both sides: the right cut is measured from
        // the table column, so it reaches past column 76 by the two columns it was moved.
        SpriteCase{"at_1_cut_both_sides", 78, 2, 1, true, 0, 0, 0, {3, 2, 76, 0, 2}},
        SpriteCase{"at_0_cut_both_sides", 90, 2, 0, true, 0, 0, 0, {3, 3, 77, 0, 2}},
        SpriteCase{"preset_copy_rows", 30, 100, 3, true, 0, 90, 0, {3, 0, 30, 0, 90}},
        SpriteCase{"preset_copy_width", 30, 4, 6, true, 22, 0, 0, {6, 0, 22, 0, 4}},
        SpriteCase{"preset_left_skip", 30, 4, 6, true, 0, 0, 22, {6, 22, 8, 0, 4}},
        // A preset LeftSkip is replaced when the sprite stands left of column 3.
        SpriteCase{"preset_left_skip_replaced", 10, 4, 1, true, 0, 0, 5, {3, 2, 3, 0, 4}},
        SpriteCase{"preset_skip_past_the_image", 10, 4, 6, true, 4, 0, 8, {0, 0, 0, 0, 0}},
        SpriteCase{"clipping_off_at_77_uncut", 3, 174, 77, false, 0, 0, 0, {77, 0, 3, 0, 170}},
        SpriteCase{"clipping_off_at_0", 80, 14, 0, false, 0, 0, 0, {0, 0, 80, 0, 14}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(DrawSprite, ImagesTheSheetDoesNotHoldDrawNothing) {
  test::TestProgram machine;
  Program& program = machine.program;
  test::PlaceSheet(program, test::MakeSheet({test::MakeBlock(2, 2), test::MakeBlock(2, 2)}));
  PictureState& p = program.pictures.state;
  p.EdgeClipping = true;
  for (const int sprite : {0, 3, 35, 36, -1}) {
    p.CurrentSprite = static_cast<std::int16_t>(sprite);
    // Column 10 is well inside the frame, so an empty screen is due to the image number and not to
    // clipping. The condition keeps 36 and -1 from being used as an index here.
    if (sprite >= 0 && sprite < 36) p.SpriteColumn[static_cast<std::size_t>(sprite)] = 10;
    // Set again in each round, to show that the clip state is reset even when nothing is drawn.
    p.CopyRows = 1;
    p.LeftSkip = 1;
    DrawSprite(program.pictures);
    EXPECT_EQ(p.CopyRows, 0) << "sprite " << sprite;
    EXPECT_EQ(p.LeftSkip, 0) << "sprite " << sprite;
  }
  const auto& memory = machine.machine.screen().Memory();
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto b) { return b == 0; }));
}

// Screen column 3 shows banner column 0, so the banner column is the screen column less 3: 40
// gives 37. Columns 3 and 75 draw, while 2 and 76 do not, although a banner of 74 columns would
// reach 76.
struct BannerCase {
  int column;
  int banner_column;  // -1: nothing drawn
};

class BannerColumns : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerColumns, DrawTheBannerByteUnderTheSprite) {
  const BannerCase c = GetParam();
  test::TestProgram machine;
  Program& program = machine.program;
  const std::vector<std::uint8_t> banner = test::MakeBlock(74, 18);
  PictureState& p = program.pictures.state;
  p.CurrentSprite = 4;
  p.SpriteColumn[4] = static_cast<std::int16_t>(c.column);
  // These presets must not shift or narrow the banner byte; the call only has to clear them.
  p.LeftSkip = 5;
  p.CopyWidth = 9;

  DrawBannerColumn(program.pictures, banner);

  const auto& memory = machine.machine.screen().Memory();
  const auto drawn = std::count_if(memory.begin(), memory.end(), [](auto b) { return b != 0; });
  if (c.banner_column < 0) {
    EXPECT_EQ(drawn, 0);
  } else {
    // One byte for each of the 18 banner rows. Together with the loop, which finds them all in one
    // column, this rules out drawing elsewhere.
    EXPECT_EQ(drawn, 18);
    for (int i = 0; i < 18; ++i) {
      // The banner's top is row 39 whatever the sprite's row, which this test never sets.
      EXPECT_EQ(memory[kRowAddressTable[static_cast<std::size_t>(39 + i)] + c.column],
                test::MarkByte(i, c.banner_column))
          << "row " << 39 + i;
    }
  }
  EXPECT_EQ(p.LeftSkip, 0);
  EXPECT_EQ(p.CopyWidth, 0);
}

INSTANTIATE_TEST_SUITE_P(Columns, BannerColumns,
                         ::testing::Values(BannerCase{2, -1}, BannerCase{3, 0}, BannerCase{40, 37},
                                           BannerCase{75, 72}, BannerCase{76, -1},
                                           BannerCase{-20, -1}),
                         [](const ::testing::TestParamInfo<BannerCase>& row) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name, so the minus sign of -20 cannot stand as it is.
                           return test::CaseName("column_" + std::to_string(row.param.column));
                         });

}  // namespace
}  // namespace jubilora
