/*
 * Checks that a block put upside down lands with its rows in reverse order, in the right
 * interlaced bank, and clipped at the screen's edges. The tests read video memory directly,
 * finding a screen row's first byte through the row address table. They also count the nonzero
 * bytes, which shows that nothing was written elsewhere.
 */
#include "video/flipped_put.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_names.h"
#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"
#include "video/row_address_table.h"

namespace jubilora {
namespace {

struct FlipCase {
  int block_rows;
  int row;
};

class FlippedPut : public ::testing::TestWithParam<FlipCase> {};

TEST_P(FlippedPut, PutsTheFirstRowAtTheBottom) {
  const FlipCase c = GetParam();
  test::TestProgram machine;
  const std::vector<std::uint8_t> block = test::MakeBlock(3, c.block_rows);
  PutImageBlockFlipped(machine.program.machine.screen(), 9, c.row, block);
  const auto& memory = machine.machine.screen().Memory();
  for (int i = 0; i < c.block_rows; ++i) {
    // The last block row goes to the starting row. With 3 rows at row 0, block row 0 lands on
    // screen row 2 and block row 2 on screen row 0.
    const int screen_row = c.row + c.block_rows - 1 - i;
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(memory[kRowAddressTable[screen_row] + 9 + x], test::MarkByte(i, x))
          << "block row " << i << " byte " << x;
    }
    // The block fills bytes 9 to 11, so its neighbours 8 and 12 must stay untouched.
    EXPECT_EQ(memory[kRowAddressTable[screen_row] + 8], 0);
    EXPECT_EQ(memory[kRowAddressTable[screen_row] + 12], 0);
  }
  EXPECT_EQ(std::count_if(memory.begin(), memory.end(), [](auto b) { return b != 0; }),
            3 * c.block_rows);
}

// The starts cover even and odd rows, the last screen row alone and a block as high as the screen.
INSTANTIATE_TEST_SUITE_P(Blocks, FlippedPut,
                         ::testing::Values(FlipCase{3, 0}, FlipCase{2, 1}, FlipCase{1, 199},
                                           FlipCase{71, 0}, FlipCase{200, 0}),
                         [](const ::testing::TestParamInfo<FlipCase>& row) {
                           return "rows_" + std::to_string(row.param.block_rows) + "_row_" +
                                  std::to_string(row.param.row);
                         });

TEST(FlippedPut, TwoRowsAtRow1UseBothBanks) {
  test::TestProgram machine;
  PutImageBlockFlipped(machine.program.machine.screen(), 5, 1, test::MakeBlock(1, 2));
  const auto& memory = machine.machine.screen().Memory();
  EXPECT_EQ(memory[80 + 5], test::MarkByte(0, 0));    // screen row 2, first bank
  EXPECT_EQ(memory[8192 + 5], test::MarkByte(1, 0));  // screen row 1, second bank
}

TEST(FlippedPut, LeavesOutWhatFallsOffTheScreen) {
  test::TestProgram machine;
  // 4 rows from row 198: block rows 0 and 1 would land on rows 201 and 200.
  PutImageBlockFlipped(machine.program.machine.screen(), 78, 198, test::MakeBlock(4, 4));
  const auto& memory = machine.machine.screen().Memory();
  // Columns count bytes and a row has 80, so of the four bytes from column 78 only the first two
  // fit.
  EXPECT_EQ(memory[kRowAddressTable[199] + 78], test::MarkByte(2, 0));
  EXPECT_EQ(memory[kRowAddressTable[199] + 79], test::MarkByte(2, 1));
  EXPECT_EQ(memory[kRowAddressTable[198] + 79], test::MarkByte(3, 1));
  // Two visible rows of two visible bytes each.
  EXPECT_EQ(std::count_if(memory.begin(), memory.end(), [](auto b) { return b != 0; }), 4);
}

}  // namespace
}  // namespace jubilora
