/*
 * These tests check how the recipient's name and age become pictures. Each one writes sheets to
 * drive A, loads the sheet the routine draws from into the picture state, sets the details, and
 * only then calls the routine. The banner tests read the finished bytes from the show state and
 * compare them with a separate calculation of every pixel. The tests of the smaller letters and
 * the age digits attach a tracer as the show's observer and compare its lines, and one more reads
 * screen memory itself.
 */
#include "show/lettering.h"

#include <gtest/gtest.h>

#include "pictures/position_sets.h"
#include "pictures/scene_sheet.h"
#include "pictures/sheet_loading.h"
#include "support/case_names.h"
#include "support/scene_trace.h"
#include "unit/show/show_fixture.h"

namespace jubilora {
namespace {

// A menu sheet whose title letters are 7 byte columns by 18 rows, each letter a pattern of its
// own that never uses colour 1, so the banner shows exactly where each landed.
std::vector<std::uint8_t> MenuSheetWithLetters() {
  // Nine small filler blocks take the first nine places, so letter A is entry 9 of the sheet's
  // offset table, counted from 0, and Z is entry 34.
  std::vector<std::vector<std::uint8_t>> blocks(9, test::MakeBlock(2, 2));
  for (int letter = 0; letter < 26; ++letter) {
    blocks.push_back(test::MakeBlock(7, 18, [letter](int row, int column) {
      // Pixels of colours 0, 2 and 3 only.
      const int base = (letter * 5 + row * 3 + column) % 3;
      // The base values 0, 1 and 2 become colours 0, 2 and 3, stepping over 1.
      const int colour = base == 0 ? 0 : base + 1;
      // Two colours further on would give 1 when colour is 3, since 5 % 4 is 1, so that case falls
      // back to 0.
      const int other = (colour + 2) % 4 == 1 ? 0 : (colour + 2) % 4;
      return static_cast<std::uint8_t>(colour << 6 | other << 4 | colour << 2 | 3);
    }));
  }
  return test::MakeSheet(blocks);
}

// The banner as it must come out: the lettered name, 28 pixels a letter plus one pixel, centred
// on pixel 160, on colour 1; seen from pixel 12 to 307.
int ExpectedBannerPixel(const std::vector<std::uint8_t>& sheet, const std::string& name, int x,
                        int y) {
  const int n = static_cast<int>(name.size());
  // Half a letter is 14 pixels, so n letters start at screen pixel 160 - 14n. For "Q" that is 146,
  // which is banner pixel 134 because the banner begins at screen pixel 12.
  const int relative = x + 12 - (160 - 14 * n);
  // With an empty name the range of letter pixels is empty too, so every pixel takes this return
  // and the name is not indexed.
  if (relative < 0 || relative >= 28 * n) return 1;
  const int letter = name[static_cast<std::size_t>(relative / 28)] - 'A';
  // The table holds 16-bit offsets, low byte first, counted in words; they are doubled below to
  // give a byte position.
  const std::size_t word = sheet[2 * (9 + letter)] | sheet[2 * (9 + letter) + 1] << 8;
  const int px = relative % 28;
  // The 4 skips the block's header of two 16-bit words, width in bits and rows. Each row is 7
  // bytes of four pixels, with the leftmost pixel in the top two bits.
  const std::uint8_t byte = sheet[2 * word + 4 + static_cast<std::size_t>(y * 7 + px / 4)];
  return byte >> (6 - 2 * (px % 4)) & 3;
}

class NameBanners : public ::testing::TestWithParam<std::string> {};

TEST_P(NameBanners, LetterTheNameCentredOnColourOne) {
  const std::string name = GetParam();
  test::TestProgram t;
  const auto sheet = MenuSheetWithLetters();
  t.folder.Write("A/JB02.HSL", test::EncodeSheetFile(sheet));
  // Mode and colours are set before the call so that the checks at the end can tell that they
  // still hold after the banner is built.
  t.machine.screen().SetScreenMode(Screen::kGraphicsMode, 1);
  t.machine.screen().SelectColours(16);
  LoadSceneSheet(t.program.pictures, "JB02.HSL", kJB02Positions, 9);
  t.program.details.RecipientName = name;

  BuildNameBanner(t.program.show);

  const auto& banner = t.program.show.state.NameBanner;
  // 592 is the width in bits: 296 pixels of two bits, or 74 bytes a row, the row length used to
  // index the banner below.
  ASSERT_EQ(banner[0] | banner[1] << 8, 592);
  ASSERT_EQ(banner[2] | banner[3] << 8, 18);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 296; ++x) {
      const int pixel =
          banner[4 + static_cast<std::size_t>(y * 74 + x / 4)] >> (6 - 2 * (x % 4)) & 3;
      ASSERT_EQ(pixel, ExpectedBannerPixel(sheet, name, x, y)) << "x " << x << " y " << y;
    }
  }
  // The screen is cleared and shown again, in the start-up mode and colours.
  const Screen& screen = t.machine.screen();
  EXPECT_TRUE(screen.DisplayEnabled());
  EXPECT_EQ(screen.Mode(), Screen::kGraphicsMode);
  EXPECT_EQ(screen.ColourSelect(), 16);
  for (const std::uint8_t byte : screen.Memory()) ASSERT_EQ(byte, 0);
}

// Ten letters fill 280 of the 296 pixels, leaving 8 of colour 1 at each side; the empty name must
// give a plain banner of colour 1.
INSTANTIATE_TEST_SUITE_P(Names, NameBanners,
                         ::testing::Values("", "Q", "ANN", "MAXIMILIAN", "ZZZZZZZZZZ"),
                         test::ByValue());

// A dash must give the same banner as a space, so the letters after it keep their places instead
// of closing up.
TEST(NameBanner, CharactersWithoutAGlyphStayBlankAndLongNamesAreCut) {
  test::TestProgram t;
  t.folder.Write("A/JB02.HSL", test::EncodeSheetFile(MenuSheetWithLetters()));
  LoadSceneSheet(t.program.pictures, "JB02.HSL", kJB02Positions, 9);
  t.program.details.RecipientName = "A-B";
  BuildNameBanner(t.program.show);
  const auto with_dash = t.program.show.state.NameBanner;

  test::TestProgram u;
  u.folder.Write("A/JB02.HSL", test::EncodeSheetFile(MenuSheetWithLetters()));
  LoadSceneSheet(u.program.pictures, "JB02.HSL", kJB02Positions, 9);
  u.program.details.RecipientName = "A B";
  BuildNameBanner(u.program.show);
  EXPECT_EQ(with_dash, u.program.show.state.NameBanner);

  // Thirty letters would need 840 pixels; the width word must stay at 592.
  u.program.details.RecipientName = std::string(30, 'Q');
  BuildNameBanner(u.program.show);  // no more than the banner holds is lettered
  EXPECT_EQ(u.program.show.state.NameBanner[0] | u.program.show.state.NameBanner[1] << 8, 592);
}

// A name and the trace lines it must produce, in drawing order.
struct LetterCase {
  std::string name;
  std::vector<std::string> puts;
};

class LetterNames : public ::testing::TestWithParam<LetterCase> {};

TEST_P(LetterNames, CentredAtRow151) {
  test::TestProgram t;
  test::WriteFixtureSheets(t.folder, "A");
  LoadPictureSheet(t.program.pictures, "JB11.HSL");
  std::vector<std::string> trace;
  test::SceneTrace tracer{trace};
  t.program.show.observer = &tracer;
  t.program.details.RecipientName = GetParam().name;
  LetterName(t.program.show);
  EXPECT_EQ(trace, GetParam().puts);
}

// Letters stand 6 byte columns apart and start at column 40 - 3n: 37 for one letter, 31 for three,
// 10 for ten. The digit in "A1B" draws nothing but keeps its place, so B is at 43 and not 37.
INSTANTIATE_TEST_SUITE_P(
    Names, LetterNames,
    ::testing::Values(LetterCase{"", {}}, LetterCase{"Q", {"letter Q at 37,151"}},
                      LetterCase{"ABCDEFGHIJ",
                                 {"letter A at 10,151", "letter B at 16,151", "letter C at 22,151",
                                  "letter D at 28,151", "letter E at 34,151", "letter F at 40,151",
                                  "letter G at 46,151", "letter H at 52,151", "letter I at 58,151",
                                  "letter J at 64,151"}},
                      LetterCase{"A1B", {"letter A at 31,151", "letter B at 43,151"}}),
    test::ByField<&LetterCase::name>());

struct AgeCase {
  int tens;
  int units;
  std::vector<std::string> draws;
};

class AgeOnTheCake : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeOnTheCake, DrawsTheDigitsAtTheirColumns) {
  test::TestProgram t;
  test::WriteFixtureSheets(t.folder, "A");
  LoadSceneSheet(t.program.pictures, "JB10.HSL", kJB10Positions, 14);
  std::vector<std::string> trace;
  test::SceneTrace tracer{trace};
  t.program.show.observer = &tracer;
  t.program.details.AgeTens = GetParam().tens;
  t.program.details.AgeUnits = GetParam().units;
  DrawAgeDigits(t.program.show);
  EXPECT_EQ(trace, GetParam().draws);
}

// Digit d is image 5 + d, so 7 is image 12 and 0 is image 5. A lone digit goes at column 21, a
// pair at 19 and 23. A zero in the tens is not drawn, and when both are zero nothing is drawn.
INSTANTIATE_TEST_SUITE_P(
    Ages, AgeOnTheCake,
    ::testing::Values(AgeCase{0, 7, {"draw 12 at 21,108 clip 0,0,0,0"}},  // "7", "07"
                      AgeCase{1,
                              0,
                              {"draw 6 at 19,108 clip 0,0,0,0",  // "10"
                               "draw 5 at 23,108 clip 0,0,0,0"}},
                      AgeCase{1,
                              1,
                              {"draw 6 at 19,108 clip 0,0,0,0",  // "11"
                               "draw 6 at 23,108 clip 0,0,0,0"}},
                      AgeCase{0, 0, {}}),
    [](const ::testing::TestParamInfo<AgeCase>& row) {
      return "age_" + std::to_string(row.param.tens) + std::to_string(row.param.units);
    });  // "0", ""

// Eleven draws the same image twice, so this checks in screen memory that the second draw leaves
// the first one standing.
TEST(AgeOnTheCake, BothDigitsOfElevenStayOnTheScreen) {
  test::TestProgram t;
  test::WriteFixtureSheets(t.folder, "A");
  t.machine.screen().SetScreenMode(Screen::kGraphicsMode, 1);
  LoadSceneSheet(t.program.pictures, "JB10.HSL", kJB10Positions, 14);
  t.program.details.AgeTens = 1;
  t.program.details.AgeUnits = 1;
  DrawAgeDigits(t.program.show);
  const auto& memory = t.machine.screen().Memory();
  const auto digit = SheetImageBlock(t.program.pictures.state.PictureBuffer, 6);
  for (const int column : {19, 23}) {
    // Index 4 is the first picture byte after the block's header, which belongs at the digit's top
    // left corner on row 108.
    EXPECT_EQ(memory[Screen::RowOffset(108) + column], digit[4]) << column;
  }
}

}  // namespace
}  // namespace jubilora
