/*
 * Pins down the screen as a program sees it: the layout of its pixel memory, mode changes, text
 * cells, boxes, and blocks copied from and to the screen. Drawing goes in through the public calls
 * and is checked by reading pixels back, by comparing memory, or by rendering a picture. Memory
 * and the displayed picture are separate states, so drawing works while the display is off.
 * ErrorOf yields 0 when a call succeeds, which lets the same check cover accepted and rejected
 * arguments.
 */
#include "machine/screen.h"

#include <gtest/gtest.h>

#include "support/device_errors.h"

#include <vector>

#include "machine/charset.h"
#include "machine/device_error.h"
#include "support/case_names.h"
#include "support/screen_fixture.h"

namespace jubilora {
namespace {

using test::GraphicsScreen;

using test::ErrorOf;

// Even rows fill the first bank and odd rows the one at 8192, 80 bytes to a row. Row 199 is the
// hundredth odd row: 8192 + 99 * 80 = 16112.
TEST(ScreenMemory, RowsAreInterlacedInTwoBanks) {
  EXPECT_EQ(Screen::RowOffset(0), 0);
  EXPECT_EQ(Screen::RowOffset(1), 8192);
  EXPECT_EQ(Screen::RowOffset(2), 80);
  EXPECT_EQ(Screen::RowOffset(199), 16112);

  Screen screen = GraphicsScreen();
  screen.SetPixel(5, 3, 2);  // row 3: second bank, byte 1, bits 5-4
  EXPECT_EQ(screen.Memory()[8192 + 80 + 1], 0b00100000);
  EXPECT_EQ(screen.ReadPixel(5, 3), 2);
}

TEST(ScreenMemory, PaletteSixteenWithBurstOff) {
  const Screen screen = GraphicsScreen();
  const std::array<std::uint32_t, 4> expected = {0x000000, 0x55FFFF, 0xFF5555, 0xFFFFFF};
  EXPECT_EQ(screen.Palette(), expected);
}

TEST(ScreenMode, ChangeClearsHomesAndTurnsTheDisplayOn) {
  Screen screen = GraphicsScreen();
  screen.FillBox(0, 0, 319, 199, 3);
  screen.SetCursor(10, 20);
  screen.WriteModeControl(2);  // display off
  ASSERT_FALSE(screen.DisplayEnabled());

  screen.SetScreenMode(Screen::kGraphicsMode);  // the current mode: nothing happens
  EXPECT_EQ(screen.ReadPixel(100, 100), 3);
  EXPECT_FALSE(screen.DisplayEnabled());

  // The detour through text mode is needed because asking for the current mode is ignored; only a
  // real change clears the pixels, homes the cursor and turns the display on.
  screen.SetScreenMode(Screen::kTextMode);
  screen.SetScreenMode(Screen::kGraphicsMode, 1);
  EXPECT_TRUE(screen.DisplayEnabled());
  EXPECT_EQ(screen.ReadPixel(100, 100), 0);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Filling, printing and clearing must not switch the display back on as a side effect. Memory is
// still written, so ReadPixel and Render disagree here.
TEST(ScreenMode, BlankedDisplayRendersBlackUntilAModeChange) {
  Screen screen = GraphicsScreen();
  screen.WriteModeControl(2);
  screen.FillBox(0, 0, 319, 199, 1);
  screen.PrintText("HELLO", true);
  screen.ClearScreen();
  screen.FillBox(0, 0, 10, 10, 2);
  auto picture = std::make_unique<Screen::Picture>();
  screen.Render(*picture);
  for (const std::uint32_t pixel : *picture) ASSERT_EQ(pixel, 0u);
  EXPECT_EQ(screen.ReadPixel(5, 5), 2);  // drawn, only not shown
}

TEST(ScreenText, CharacterReplacesTheWholeCellInColourThreeOnZero) {
  Screen screen = GraphicsScreen();
  // Colour 2 covers two cells, so a background pixel that the character fails to overwrite shows,
  // and so does a write into the neighbouring cell.
  screen.FillBox(0, 0, 15, 7, 2);
  screen.SetCursor(1, 1);
  screen.PrintText("A", false);
  const Glyph& glyph = kCharacterSet['A'];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The top bit of a glyph row is its leftmost pixel: a row of 0b00110000 lights x = 2 and x =
      // 3 in colour 3 and sets the other six to 0.
      const int expected = (glyph[y] >> (7 - x)) & 1 ? 3 : 0;
      ASSERT_EQ(screen.ReadPixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(screen.ReadPixel(8, 0), 2);  // the next cell is untouched
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ScreenText, CharacterSetHasTheLettersAndDigits) {
  for (const char c : std::string("AZaz09_")) {
    const Glyph& glyph = kCharacterSet[static_cast<unsigned char>(c)];
    int lit = 0;
    // Counts glyph rows that are not blank, not single pixels.
    for (const auto row : glyph) lit += row != 0;
    EXPECT_GT(lit, 0) << c;
  }
  for (const auto row : kCharacterSet[' ']) EXPECT_EQ(row, 0);
}

TEST(ScreenText, LineEndMovesToTheNextRowAndScrollsOnRow25) {
  Screen screen = GraphicsScreen();
  screen.SetCursor(12, 5);
  screen.PrintText("PRINTER OUT OF PAPER", true);
  EXPECT_EQ(screen.CursorRow(), 13);
  EXPECT_EQ(screen.CursorColumn(), 1);

  screen.SetCursor(2, 1);
  screen.PrintText("X", false);
  screen.SetCursor(25, 1);
  screen.PrintText("Y", true);  // scrolls: row 2's X moves to row 1, Y to row 24
  EXPECT_EQ(screen.CursorRow(), 25);
  // Text row r covers pixel rows 8 * (r - 1) to 8 * r - 1, so y = 8 is the top of row 2, which X
  // has left, and row 24 starts at y = 184.
  EXPECT_EQ(screen.ReadPixel(0, 8), 0);
  int lit_row1 = 0;
  int lit_row24 = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      lit_row1 += screen.ReadPixel(x, y) == 3;
      lit_row24 += screen.ReadPixel(x, 184 + y) == 3;
    }
  }
  EXPECT_GT(lit_row1, 0);
  EXPECT_GT(lit_row24, 0);
}

TEST(ScreenText, CursorKeepsOmittedValues) {
  Screen screen = GraphicsScreen();
  screen.SetCursor(7, 9);
  screen.SetCursor(std::nullopt, 30);
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 30);
  EXPECT_EQ(ErrorOf([&] { screen.SetCursor(26, 1); }), kIllegalFunctionCall);
}

// Corners are inclusive, so column 297 is filled and 298 is not. Comparing the whole memory shows
// that swapped corners give the same box, byte for byte.
TEST(ScreenGraphics, BoxesTakeCornersInEitherOrderAndClip) {
  Screen a = GraphicsScreen();
  Screen b = GraphicsScreen();
  a.FillBox(297, 199, 0, 0, 1);
  b.FillBox(0, 0, 297, 199, 1);
  EXPECT_EQ(a.Memory(), b.Memory());
  EXPECT_EQ(a.ReadPixel(298, 0), 0);

  Screen c = GraphicsScreen();
  c.DrawBox(10, 20, 12, 22, 2);
  EXPECT_EQ(c.ReadPixel(10, 20), 2);
  EXPECT_EQ(c.ReadPixel(12, 22), 2);
  EXPECT_EQ(c.ReadPixel(11, 21), 0);  // only the edges

  Screen d = GraphicsScreen();
  d.FillBox(-5, -5, 400, 300, 3);  // clipped to the screen, no error
  EXPECT_EQ(d.ReadPixel(319, 199), 3);
}

TEST(ScreenGraphics, ReadPixelOffTheScreenIsMinusOne) {
  const Screen screen = GraphicsScreen();
  EXPECT_EQ(screen.ReadPixel(-3, 10), -1);
  EXPECT_EQ(screen.ReadPixel(320, 0), -1);
  EXPECT_EQ(screen.ReadPixel(0, 200), -1);
}

TEST(ScreenBlocks, GetChecksTheCapacity) {
  Screen screen = GraphicsScreen();
  // Columns 0 to 3 are 4 pixels of 2 bits, one byte per row. With 200 rows and the 4-byte header
  // that makes 204 bytes, so 203 is one too few.
  std::vector<std::uint8_t> store(204);
  EXPECT_EQ(ErrorOf([&] { screen.GetBlock(0, 0, 3, 199, store); }), 0);
  EXPECT_EQ(store[0] | (store[1] << 8), 8);    // width in bits
  EXPECT_EQ(store[2] | (store[3] << 8), 200);  // rows
  std::vector<std::uint8_t> small(203);
  EXPECT_EQ(ErrorOf([&] { screen.GetBlock(0, 0, 3, 199, small); }), kIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([&] { screen.GetBlock(0, 0, 320, 10, store); }), kIllegalFunctionCall);
}

TEST(ScreenBlocks, GetThenPutAtAnUnalignedPlaceCopiesThePixels) {
  Screen screen = GraphicsScreen();
  for (int x = 0; x < 7; ++x) screen.SetPixel(3 + x, 5, x % 4);
  std::vector<std::uint8_t> store(64);
  screen.GetBlock(3, 5, 9, 5, store);  // 7 pixels from a left edge that is not a byte's
  // Pixels are packed afresh from the block's own left edge, whatever their position in screen
  // bytes. Colours 0, 1, 2, 3 fill the first byte; 0, 1, 2 fill the top six bits of the second,
  // and the two unused bits are zero.
  EXPECT_EQ(store[4], 0b00011011);
  EXPECT_EQ(store[5], 0b00011000);
  screen.PutBlock(101, 50, store, Screen::PutAction::kPset);
  for (int x = 0; x < 7; ++x) EXPECT_EQ(screen.ReadPixel(101 + x, 50), x % 4) << x;
  EXPECT_EQ(screen.ReadPixel(108, 50), 0);
}

struct PutCase {
  Screen::PutAction action;
  int screen_colour;
  int block_colour;
  int result;
};

class PutActions : public ::testing::TestWithParam<PutCase> {};

std::string PutActionName(Screen::PutAction action) {
  // Indexed by the enum's numeric value, so the names must stay in the order of PutAction, and a
  // new action needs an entry here.
  constexpr const char* kNames[] = {"pset", "preset", "xor", "or", "and"};
  return kNames[static_cast<int>(action)];
}

TEST_P(PutActions, CombineBlockAndScreen) {
  const PutCase c = GetParam();
  Screen screen = GraphicsScreen();
  screen.SetPixel(40, 40, c.screen_colour);
  const std::uint8_t pixel = static_cast<std::uint8_t>(c.block_colour << 6);
  // Header of 2 bits by 1 row, low bytes first, then one data byte. The single pixel sits in the
  // top two bits, hence the shift by 6: colour 1 becomes 0b01000000.
  const std::vector<std::uint8_t> block = {2, 0, 1, 0, pixel};
  screen.PutBlock(40, 40, block, c.action);
  EXPECT_EQ(screen.ReadPixel(40, 40), c.result);
}

// Preset stores the inverted block colour and ignores the screen: 0 gives 3 and 1 gives 2. The
// last three combine the two colours bit by bit: 3 xor 1 is 2, 2 or 1 is 3, 3 and 2 is 2.
INSTANTIATE_TEST_SUITE_P(Table, PutActions,
                         ::testing::Values(PutCase{Screen::PutAction::kPset, 2, 1, 1},
                                           PutCase{Screen::PutAction::kPreset, 2, 0, 3},
                                           PutCase{Screen::PutAction::kPreset, 0, 1, 2},
                                           PutCase{Screen::PutAction::kXor, 3, 1, 2},
                                           PutCase{Screen::PutAction::kOr, 2, 1, 3},
                                           PutCase{Screen::PutAction::kAnd, 3, 2, 2}),
                         [](const ::testing::TestParamInfo<PutCase>& row) {
                           return PutActionName(row.param.action) + "_screen_" +
                                  std::to_string(row.param.screen_colour) + "_block_" +
                                  std::to_string(row.param.block_colour);
                         });

TEST(ScreenBlocks, PutMustLieWhollyOnTheScreen) {
  Screen screen = GraphicsScreen();
  const std::vector<std::uint8_t> block = {8, 0, 2, 0, 0xFF, 0xFF};  // 4 x 2 pixels
  // The last place that fits: columns 316 to 319 and rows 198 to 199. One step right would need
  // column 320, and one step down row 200; both are errors, as blocks are not clipped the way
  // boxes are.
  EXPECT_EQ(ErrorOf([&] { screen.PutBlock(316, 198, block, Screen::PutAction::kPset); }), 0);
  EXPECT_EQ(ErrorOf([&] { screen.PutBlock(317, 0, block, Screen::PutAction::kPset); }),
            kIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([&] { screen.PutBlock(0, 199, block, Screen::PutAction::kPset); }),
            kIllegalFunctionCall);
  // The header's size is checked against the bytes given: 3 rows of one byte need 7 bytes with the
  // header, and there are 5.
  const std::vector<std::uint8_t> truncated = {8, 0, 3, 0, 0xFF};  // claims 3 rows, holds 1
  EXPECT_EQ(ErrorOf([&] { screen.PutBlock(0, 0, truncated, Screen::PutAction::kPset); }),
            kIllegalFunctionCall);
}

}  // namespace
}  // namespace jubilora
