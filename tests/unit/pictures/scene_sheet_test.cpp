/*
 * Checks that loading a scene's sheet also fills the sprite position tables from a list of column
 * and row pairs. Both tables are filled with a marker value beforehand, so entries the load must
 * leave alone can be told from those it writes. Sprites count from 1, and the number of pairs to
 * read is passed separately from the list, so a caller may take just the first few. One test runs
 * the position lists of the scenes; the other also follows a small file into the picture buffer.
 */
#include "pictures/scene_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"

namespace jubilora {
namespace {

struct SetCase {
  const char* sheet;
  PositionSet positions;
  std::vector<int> columns;
  std::vector<int> rows;
};

class PositionSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(PositionSets, StoreByteColumnsAndRows) {
  const SetCase& c = GetParam();
  test::TestProgram machine;
  PictureState& p = machine.program.pictures.state;
  p.SpriteColumn.fill(99);
  p.SpriteRow.fill(99);
  // Ties the number of pairs in the position list to the expected values; the load below is given
  // that same number as its count.
  ASSERT_EQ(c.positions.size(), c.columns.size());

  // The test writes no sheet file itself, so what it checks is the positions alone.
  LoadSceneSheet(machine.program.pictures, std::string(c.sheet) + ".HSL", c.positions,
                 static_cast<int>(c.positions.size()));

  EXPECT_EQ(p.SpriteColumn[0], 99) << "entry 0 is never used";
  for (std::size_t s = 1; s <= c.columns.size(); ++s) {
    EXPECT_EQ(p.SpriteColumn[s], c.columns[s - 1]) << "sprite " << s;
    EXPECT_EQ(p.SpriteRow[s], c.rows[s - 1]) << "sprite " << s;
  }
  EXPECT_EQ(p.SpriteColumn[c.columns.size() + 1], 99) << "an entry above n was changed";
}

// Columns and rows are parallel lists whose element i belongs to sprite i + 1: the fourth sprite
// of JB02 is at column 77, row 14. The marker 99 must not occur among the expected values, or an
// entry that was never written would pass.
INSTANTIATE_TEST_SUITE_P(
    Sheets, PositionSets,
    ::testing::Values(SetCase{"JB01", kJB01Positions, {3}, {0}},
                      SetCase{"JB02",
                              kJB02Positions,
                              {0, 0, 0, 77, 4, 0, 0, 9, 2},
                              {0, 14, 188, 14, 46, 0, 14, 49, 106}},
                      SetCase{"JB03", kJB03Positions, {3, 5, 5, 5}, {15, 15, 15, 15}},
                      SetCase{"JB04", kJB04Positions, {0, 0, 0, 0}, {23, 23, 23, 23}},
                      SetCase{"JB05", kJB05Positions, {3}, {15}},
                      SetCase{"JB06",
                              kJB06Positions,
                              {18, 27, 69, 27, 69, 59, 27, 67, 27},
                              {127, 30, 79, 30, 79, 15, 30, 15, 30}},
                      SetCase{"JB07", kJB07Positions, {3}, {15}},
                      SetCase{"JB08",
                              kJB08Positions,
                              {14, 8, 8, 38, 38, 38, 38, 38, 48, 54, 63, 63, 63},
                              {119, 15, 12, 15, 15, 15, 15, 15, 15, 15, 15, 41, 58}},
                      SetCase{"JB09", kJB09Positions, {3, 54, 44}, {15, 15, 15}},
                      SetCase{"JB10",
                              kJB10Positions,
                              {3, 7, 7, 6, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19},
                              {15, 64, 64, 15, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108}},
                      SetCase{
                          "JB11", kJB11Positions, {9, 21, 9, 21, 9, 21}, {19, 76, 19, 76, 19, 76}},
                      SetCase{"JB12", kJB12Positions, {7, 29, 48, 12, 42}, {17, 17, 22, 107, 124}}),
    [](const auto& param_info) { return std::string(param_info.param.sheet); });

TEST(LoadSceneSheet, LoadsTheSheetAndReadsOnlyTheFirstNPairs) {
  test::TestProgram machine;
  // The stream is one literal run of four bytes, 1 0 4 0. Read as words with the low byte first,
  // they are the 1 and 4 expected below.
  machine.folder.Write("A/JB08.HSL", test::SheetFileBytes({4, 1, 0, 4, 0}));
  PictureState& p = machine.program.pictures.state;
  p.SpriteColumn.fill(99);
  LoadSceneSheet(machine.program.pictures, "JB08.HSL", kJB08Positions, 2);
  EXPECT_EQ(p.PictureBuffer.Word(0), 1);
  EXPECT_EQ(p.PictureBuffer.Word(1), 4);
  EXPECT_EQ(p.SpriteColumn[1], 14);
  EXPECT_EQ(p.SpriteColumn[2], 8);
  EXPECT_EQ(p.SpriteColumn[3], 99);
}

}  // namespace
}  // namespace jubilora
