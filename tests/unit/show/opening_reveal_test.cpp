#include "show/opening_reveal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pictures/sheet_loading.h"
#include "pictures/sprites.h"
#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

void ExpectStrip(const RevealStrip& strip, const RevealStrip& expected, const char* side) {
  EXPECT_EQ(strip.column, expected.column) << side;
  EXPECT_EQ(strip.row, expected.row) << side;
  EXPECT_EQ(strip.left_skip, expected.left_skip) << side;
  EXPECT_EQ(strip.top_skip, expected.top_skip) << side;
  EXPECT_EQ(strip.copy_width, expected.copy_width) << side;
  EXPECT_EQ(strip.copy_rows, expected.copy_rows) << side;
}

// The scene picture: 74 byte columns by 172 rows at column 3, row 15.
RevealWalk ScenePictureWalk() {
  return RevealWalk(3, 15, 74, 172);
}

TEST(RevealWalk, FirstStepPutsFourStripsAroundTheCentre) {
  RevealWalk walk = ScenePictureWalk();
  const auto strips = walk.NextStep();
  ExpectStrip(strips[0], {40, 100, 37, 85, 2, 2}, "left");
  ExpectStrip(strips[1], {39, 100, 36, 85, 3, 2}, "top");
  ExpectStrip(strips[2], {41, 99, 38, 84, 2, 3}, "right");
  ExpectStrip(strips[3], {39, 101, 36, 86, 3, 2}, "bottom");
}

TEST(RevealWalk, RightStripsShrinkToTheLastByteColumnFromStep65) {
  RevealWalk walk = ScenePictureWalk();
  for (int step = 1; step <= RevealWalk::kSteps; ++step) {
    const auto strips = walk.NextStep();
    const RevealStrip& right = strips[2];
    if (step < 65) {
      EXPECT_EQ(right.copy_width, 2) << "step " << step;
      EXPECT_LT(right.column, 76) << "step " << step;
    } else {
      EXPECT_EQ(right.column, 76) << "step " << step;
      EXPECT_EQ(right.left_skip, 73) << "step " << step;
      EXPECT_EQ(right.copy_width, 0) << "step " << step;
    }
    // No strip of this picture needs the fixes for a negative offset.
    EXPECT_GE(strips[0].column, 4) << "step " << step;
    for (const RevealStrip& strip : strips) {
      EXPECT_GE(strip.left_skip, 0);
      EXPECT_GE(strip.top_skip, 0);
    }
  }
}

TEST(RevealWalk, ABottomStripReachingTheLastRowShrinksToIt) {
  RevealWalk walk = ScenePictureWalk();
  std::array<RevealStrip, 4> strips{};
  for (int step = 1; step <= RevealWalk::kSteps; ++step) strips = walk.NextStep();
  // At step 69 the bottom strip starts on row 186, the picture's last, and runs from column 4
  // to the picture's right edge.
  ExpectStrip(strips[3], {4, 186, 1, 171, 0, 0}, "bottom");
}

TEST(RevealWalk, EdgesAfterStep69) {
  RevealWalk walk = ScenePictureWalk();
  for (int step = 1; step <= RevealWalk::kSteps; ++step) walk.NextStep();
  const RevealEdges& e = walk.Edges();
  // Single precision: 69 moves of 37/70 from 40 leave 3.52854..., where exact arithmetic
  // would give 3.52857...; each edge shows its own accumulated rounding in the fourth place.
  const auto four_places = [](float v) { return std::round(double{v} * 10000.0) / 10000.0; };
  EXPECT_DOUBLE_EQ(four_places(e.left), 3.5285);
  EXPECT_DOUBLE_EQ(four_places(e.top), 16.2142);
  EXPECT_DOUBLE_EQ(four_places(e.right), 77.4715);
  EXPECT_DOUBLE_EQ(four_places(e.bottom), 186.7573);
}

TEST(RevealWalk, RoundsHalvesAwayFromZero) {
  // dL = (40 - 5) / 70 = 0.5 exactly: after the left strip of step 3 the left edge stands at
  // 38.5, which the top strip puts at column 39 (not at the even 38).
  RevealWalk walk(5, 30, 70, 140);
  walk.NextStep();
  walk.NextStep();
  const auto strips = walk.NextStep();
  EXPECT_EQ(strips[0].copy_width, 2);  // rnd(1.5)
  EXPECT_EQ(strips[1].column, 39);
}

class Reveal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous scene's picture covers the screen.
    machine_.machine.screen().Memory().fill(0x1B);
  }
  void PlacePicture(int row_bytes, int rows, int column, int row) {
    test::PlaceSheet(program(), test::MakeSheet({test::MakeBlock(row_bytes, rows)}));
    program().pictures.state.SpriteColumn[1] = static_cast<std::int16_t>(column);
    program().pictures.state.SpriteRow[1] = static_cast<std::int16_t>(row);
  }
  // The screen with image 1 drawn once whole over the previous picture.
  Screen::VideoMemory DrawnOnce() {
    test::TestProgram other;
    other.machine.screen().Memory().fill(0x1B);
    const ImageBlockBytes image = SheetImageBlock(program().pictures.state.PictureBuffer, 1);
    PutImageBlock(other.program.machine.screen(), program().pictures.state.SpriteColumn[1],
                  program().pictures.state.SpriteRow[1], image, 0, 0, 0, 0);
    return other.machine.screen().Memory();
  }
  Program& program() { return machine_.program; }

  test::TestProgram machine_;
};

TEST_F(Reveal, EndsWithThePictureDrawnOnceOverThePreviousOne) {
  PlacePicture(74, 172, 3, 15);
  program().pictures.state.EdgeClipping = true;
  const Screen::VideoMemory expected = DrawnOnce();
  program().pictures.state.CurrentSprite = 7;
  program().pictures.state.TopSkip = 4;

  OpeningReveal(program().show);

  EXPECT_EQ(machine_.machine.screen().Memory(), expected);
  const PictureState& p = program().pictures.state;
  EXPECT_EQ(p.CurrentSprite, 1);
  EXPECT_EQ(p.LeftSkip, 0);
  EXPECT_EQ(p.TopSkip, 0);
  EXPECT_EQ(p.CopyWidth, 0);
  EXPECT_EQ(p.CopyRows, 0);
  EXPECT_EQ(program().pacer.DelayCount, 30000);
}

TEST_F(Reveal, StripsShowOnlyThePicturesOwnBytesInPlace) {
  PlacePicture(74, 172, 3, 15);
  const Screen::VideoMemory whole = DrawnOnce();
  const ImageBlockBytes image = SheetImageBlock(program().pictures.state.PictureBuffer, 1);
  RevealWalk walk = ScenePictureWalk();
  const auto& memory = machine_.machine.screen().Memory();
  for (int step = 1; step <= RevealWalk::kSteps; ++step) {
    for (const RevealStrip& s : walk.NextStep()) {
      PutImageBlock(program().machine.screen(), s.column, s.row, image, s.left_skip, s.top_skip,
                    s.copy_width, s.copy_rows);
    }
  }
  // Every byte is either the previous picture's or the new picture's byte of that place, and
  // the strips have uncovered all but the picture's outermost edges.
  int uncovered = 0;
  for (std::size_t offset = 0; offset < memory.size(); ++offset) {
    ASSERT_TRUE(memory[offset] == 0x1B || memory[offset] == whole[offset]) << offset;
    if (memory[offset] != 0x1B) ++uncovered;
  }
  EXPECT_GT(uncovered, 70 * 168);
}

TEST_F(Reveal, PausesAfterTheFinalDraw) {
  PlacePicture(74, 172, 3, 15);
  const Microseconds start = machine_.machine.clock().Now();
  OpeningReveal(program().show);
  EXPECT_GE(machine_.machine.clock().Now() - start, 30000 * machine_.machine.loop_unit());
}

TEST_F(Reveal, ATinyPictureStillEndsWhole) {
  PlacePicture(1, 1, 20, 60);
  const Screen::VideoMemory expected = DrawnOnce();
  OpeningReveal(program().show);
  EXPECT_EQ(machine_.machine.screen().Memory(), expected);
}

}  // namespace
}  // namespace jubilora
