#include "video/image_block_put.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"
#include "video/row_address_table.h"

namespace jubilora {
namespace {

struct PutCase {
  const char* name;
  int block_bytes;  // row length of the block
  int block_rows;
  int column;
  int row;
  int left_skip;
  int top_skip;
  int copy_width;
  int copy_rows;
};

int BlockPixel(const std::vector<std::uint8_t>& block, int row_bytes, int x, int y) {
  const std::uint8_t byte = block[4 + static_cast<std::size_t>(y * row_bytes + x / 4)];
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

// The put done the plain way: every screen pixel that the requested rectangle covers is set
// from its block pixel, one by one; pixels whose block pixel lies outside the block are left.
void ReferencePut(Screen& screen, const std::vector<std::uint8_t>& block, const PutCase& c) {
  using Wide = long long;
  const Wide row_bytes = c.block_bytes;
  const Wide bytes =
      c.copy_width == 0 || c.copy_width == row_bytes ? row_bytes - c.left_skip : Wide{c.copy_width};
  const Wide rows = c.copy_rows == 0 ? c.block_rows - Wide{c.top_skip} : Wide{c.copy_rows};
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const Wide i = y - Wide{c.row};
      const Wide px = x - 4 * Wide{c.column};
      if (i < 0 || i >= rows || px < 0 || px >= 4 * bytes) continue;
      const Wide source_x = 4 * Wide{c.left_skip} + px;
      const Wide source_y = c.top_skip + i;
      if (source_x < 0 || source_x >= 4 * row_bytes || source_y < 0 || source_y >= c.block_rows) {
        continue;
      }
      screen.SetPixel(
          x, y,
          BlockPixel(block, c.block_bytes, static_cast<int>(source_x), static_cast<int>(source_y)));
    }
  }
}

class PutAgainstReference : public ::testing::TestWithParam<PutCase> {};

TEST_P(PutAgainstReference, MatchesPixelByPixel) {
  const PutCase& c = GetParam();
  test::TestProgram machine;
  const std::vector<std::uint8_t> block = test::MakeBlock(c.block_bytes, c.block_rows);
  // Any earlier picture must show through wherever the put does not reach.
  machine.machine.screen().Memory().fill(0x1B);
  Screen reference;
  reference.Memory().fill(0x1B);

  PutImageBlock(machine.program.machine.screen(), c.column, c.row, block, c.left_skip, c.top_skip,
                c.copy_width, c.copy_rows);
  ReferencePut(reference, block, c);
  const auto& memory = machine.machine.screen().Memory();
  for (std::size_t offset = 0; offset < memory.size(); ++offset) {
    ASSERT_EQ(memory[offset], reference.Memory()[offset]) << "video memory offset " << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, PutAgainstReference,
    ::testing::Values(PutCase{"whole_block", 5, 6, 10, 20, 0, 0, 0, 0},
                      PutCase{"odd_start_row", 5, 6, 10, 21, 0, 0, 0, 0},
                      PutCase{"odd_byte_count", 12, 4, 30, 40, 2, 0, 7, 0},
                      PutCase{"row_199_single_row", 6, 5, 40, 199, 0, 2, 0, 1},
                      PutCase{"copy_width_is_row_length_with_left_skip", 8, 3, 5, 5, 2, 0, 8, 0},
                      PutCase{"left_skip_is_row_length", 8, 3, 5, 5, 8, 0, 0, 0},
                      PutCase{"top_skip_3_all_rows", 4, 9, 0, 100, 0, 3, 0, 0},
                      PutCase{"inner_rectangle", 10, 10, 70, 189, 3, 4, 5, 6},
                      PutCase{"full_picture", 74, 172, 3, 15, 0, 0, 0, 0},
                      PutCase{"whole_screen", 80, 200, 0, 0, 0, 0, 0, 0},
                      // Requests outside the block or the screen are cut to what lies inside both.
                      PutCase{"past_the_right_edge", 8, 3, 76, 10, 0, 0, 0, 0},
                      PutCase{"past_the_bottom", 3, 8, 10, 195, 0, 0, 0, 0},
                      PutCase{"left_of_the_screen", 8, 3, -3, 10, 0, 0, 0, 0},
                      PutCase{"above_the_screen", 3, 8, 10, -5, 0, 0, 0, 0},
                      PutCase{"negative_skips", 6, 6, 20, 20, -2, -3, 5, 5},
                      PutCase{"wider_than_the_block", 6, 4, 20, 20, 3, 0, 9, 0},
                      PutCase{"more_rows_than_the_block", 6, 4, 20, 20, 0, 2, 0, 9},
                      PutCase{"negative_width", 6, 4, 20, 20, 0, 0, -2, 0},
                      PutCase{"skips_past_the_block", 6, 4, 20, 20, 9, 7, 2, 2},
                      PutCase{"far_off_the_screen", 6, 4, INT_MAX, INT_MIN, INT_MIN, INT_MAX,
                              INT_MAX, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PutImageBlock, WalksTheBanksInPairsFromAnOddRow) {
  test::TestProgram machine;
  const std::vector<std::uint8_t> block = test::MakeBlock(2, 3);
  PutImageBlock(machine.program.machine.screen(), 7, 13, block, 0, 0, 0, 0);
  const auto& memory = machine.machine.screen().Memory();
  // Row 13 is odd: second bank; row 14 in the first bank at the following line; row 15 second.
  EXPECT_EQ(memory[8192 + 80 * 6 + 7], test::MarkByte(0, 0));
  EXPECT_EQ(memory[80 * 7 + 8], test::MarkByte(1, 1));
  EXPECT_EQ(memory[8192 + 80 * 7 + 7], test::MarkByte(2, 0));
}

TEST(PutImageBlock, NeverReadsPastTheBlocksStorage) {
  test::TestProgram machine;
  // A block that claims 10 rows, held in storage that ends after its third row and half of
  // the fourth: only the three whole rows are drawn.
  std::vector<std::uint8_t> block = test::MakeBlock(4, 10);
  const std::span<const std::uint8_t> storage(block.data(), 4 + 4 * 3 + 2);
  PutImageBlock(machine.program.machine.screen(), 0, 0, storage, 0, 0, 0, 0);
  const auto& memory = machine.machine.screen().Memory();
  EXPECT_EQ(memory[kRowAddressTable[2] + 3], test::MarkByte(2, 3));
  EXPECT_EQ(memory[kRowAddressTable[3]], 0);
  // Storage too short for the two header words is an empty block.
  PutImageBlock(machine.program.machine.screen(), 0, 100,
                std::span<const std::uint8_t>(block.data(), 3), 0, 0, 0, 0);
  EXPECT_EQ(memory[kRowAddressTable[100]], 0);
}

TEST(RowAddressTable, InterlacesEvenAndOddRows) {
  EXPECT_EQ(kRowAddressTable[0], 0);
  EXPECT_EQ(kRowAddressTable[1], 8192);
  EXPECT_EQ(kRowAddressTable[2], 80);
  EXPECT_EQ(kRowAddressTable[3], 8272);
  EXPECT_EQ(kRowAddressTable[4], 160);
  EXPECT_EQ(kRowAddressTable[199], 16112);
}

}  // namespace
}  // namespace jubilora
