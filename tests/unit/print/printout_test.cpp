// The printout dialogue from typed keys: the menus' answers, the composed pages (kept as
// reviewed screens and traces), and what reaches the printer.
#include "print/printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

#include "core/main_menu.h"
#include "show/scenes.h"
#include "support/case_names.h"
#include "support/scene_trace.h"
#include "support/screen_fixture.h"
#include "support/screen_text.h"
#include "ui/details_form.h"
#include "unit/print/print_fixtures.h"
#include "unit/show/show_fixture.h"

namespace jubilora {
namespace {

// The readiness probe's three bytes, then the raster.
constexpr std::size_t kOkidataStreamLength = 3 + 35460;
constexpr std::size_t kOtherStreamLength = 3 + 32973;

// The quarter page's pictures: 12 byte columns by 20 rows, each with a light triangle in its
// top-left corner over stripes of colours 1 and 2, so that a flip, a shift and an inversion all
// show.
std::string QuarterPageSheet() {
  std::vector<std::vector<std::uint8_t>> pictures;
  for (int n = 0; n < 5; ++n) {
    pictures.push_back(test::MakeBlock(12, 20, [n](int row, int column) -> std::uint8_t {
      if (column < 6 - row / 3) return 0xFF;
      return (row + n) % 4 < 2 ? 0x55 : 0xAA;
    }));
  }
  return test::EncodeSheetFile(test::MakeSheet(pictures));
}

// The menu sheet with frame pieces of the real sizes, so that the full page's frame and the top
// piece drawn over the instruction line show; its other images are small.
std::string MenuSheet() {
  const std::vector<std::pair<int, int>> frame = {{80, 14}, {3, 174}, {80, 12}, {3, 174}};
  std::vector<std::vector<std::uint8_t>> images;
  for (const auto& [columns, rows] : frame) {
    images.push_back(test::MakeBlock(columns, rows, [](int row, int column) -> std::uint8_t {
      return (row + column) % 3 == 0 ? 0x66 : 0xFF;
    }));
  }
  while (images.size() < 35) {
    images.push_back(test::MakeBlock(2, 4, [](int, int) -> std::uint8_t { return 0x99; }));
  }
  return test::EncodeSheetFile(test::MakeSheet(images));
}

// A program at the main menu's point of calling the printout: menu sheet loaded, clipping off,
// the details set, a simulated printer on the port and the small fixture sheets in drive A.
struct PrintoutProgram : test::PrintingProgram {
  explicit PrintoutProgram(std::string_view keys, GreetingDetails details = {})
      : PrintingProgram(nullptr, keys) {
    test::WriteFixtureSheets(test->folder, "A");
    test->folder.Write("A/JB02.HSL", MenuSheet());
    test->folder.Write("A/JB12.HSL", QuarterPageSheet());
    program().details = std::move(details);
    program().show.observer = &tracer;
    LoadMenuSheet(program().show);
    program().pictures.state.EdgeClipping = false;
  }
  std::vector<std::string> trace;
  test::SceneTrace tracer{trace};
};

GreetingDetails Details(const char* name, int tens, int units) {
  return {.RecipientName = name, .AgeText = "", .AgeTens = tens, .AgeUnits = units};
}

struct PageCase {
  const char* fixture;  // tests/fixtures/print/<fixture>.png and .trace
  const char* keys;
  GreetingDetails details;
  std::size_t stream_length;
  int message_row;      // a typed line to read back from the page (0: none): its row,
  int message_column;   // its first column
  const char* message;  // and its text
};

class PrintoutPages : public ::testing::TestWithParam<PageCase> {};

// Each page was looked at once: the scene with its frame, the age or name where the show puts
// them, the message centred in its box; the quarter page's picture upside down (inverted, moved
// right and edged for family 1; the whole page inverted for family 2).
TEST_P(PrintoutPages, AreComposedAndPrinted) {
  const PageCase& c = GetParam();
  PrintoutProgram t(c.keys, c.details);
  RunPrintout(t.program().print);

  EXPECT_EQ(t.printer->Received().size(), c.stream_length);
  if (c.message_row != 0) {
    EXPECT_EQ(test::ReadTextCells(t.Screen(), c.message_row, c.message_column,
                                  static_cast<int>(std::string_view(c.message).size())),
              c.message);
  }
  const std::string name = std::string("print/") + c.fixture;
  EXPECT_EQ(test::CompareWithFixture(t.trace, name + ".trace"), "");
  EXPECT_EQ(test::CompareScreenWithFixture(t.Screen(), name + ".png"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintoutPages,
    ::testing::Values(
        PageCase{"village_empty_message", "type 111\nkey Enter\n", Details("ANN", 0, 7),
                 kOkidataStreamLength, 24, 3, "                                   "},
        PageCase{"cake_age_7", "type 212\ntype q\nkey Enter\n", Details("ANN", 0, 7),
                 kOtherStreamLength, 24, 20, "Q"},
        PageCase{"cake_age_10", "type 112\ntype 0123456789\nkey Enter\n", Details("ANN", 1, 0),
                 kOkidataStreamLength, 24, 15, "0123456789"},
        PageCase{"cake_age_00", "type 112\ntype no age\nkey Enter\n", Details("ANN", 0, 0),
                 kOkidataStreamLength, 24, 17, "NO AGE"},
        PageCase{"candles_bella", "type 113\ntype HAPPY BIRTHDAY TO YOU, DEAR BELLA!!\nkey Enter\n",
                 Details("BELLA", 0, 5), kOkidataStreamLength, 24, 3,
                 "HAPPY BIRTHDAY TO YOU, DEAR BELLA!!"},
        PageCase{"quarter_family_1",
                 "type 121\ntype FOR YOU\nkey Enter\nkey Enter\ntype 123456789012345\nkey Enter\n"
                 "type A\nkey Enter\ntype LOVE\nkey Enter\n",
                 Details("ANN", 0, 7), kOkidataStreamLength, 20, 25, "123456789012345"},
        PageCase{"quarter_family_2",
                 "type 223\ntype FOR YOU\nkey Enter\nkey Enter\ntype 123456789012345\nkey Enter\n"
                 "type A\nkey Enter\ntype LOVE\nkey Enter\n",
                 Details("ANN", 0, 7), kOtherStreamLength, 0, 0, ""}),
    [](const auto& page) { return std::string(page.param.fixture); });

// The quarter-page cards from the shipped pictures, each in both families: the screens sent to
// the printer were looked at once as printed pages (the art review's quarter-page contact sheet).
class ShippedQuarterPageCards : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ShippedQuarterPageCards, PrintAsReviewed) {
  const auto [family, picture] = GetParam();
  PrintoutProgram t("type " + std::to_string(family) + "2" + std::to_string(picture) +
                    "\ntype HAPPY\nkey Enter\ntype BIRTHDAY\nkey Enter Enter Enter Enter\n");
  std::filesystem::copy_file(std::filesystem::path(JUBILORA_PROGRAM_DISK) / "JB12.HSL",
                             t.test->drive_a / "JB12.HSL",
                             std::filesystem::copy_options::overwrite_existing);
  RunPrintout(t.program().print);
  EXPECT_EQ(t.printer->Received().size(), family == 1 ? kOkidataStreamLength : kOtherStreamLength);
  EXPECT_EQ(
      test::CompareScreenWithFixture(t.Screen(), "print/card_" + std::to_string(picture) +
                                                     "_family_" + std::to_string(family) + ".png"),
      "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedQuarterPageCards,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Range(1, 6)),
                         [](const auto& card) {
                           return "picture_" + std::to_string(std::get<1>(card.param)) +
                                  "_family_" + std::to_string(std::get<0>(card.param));
                         });

// Family 1's shifted copy of a picture as large as the screen would leave the screen: it is cut
// at the screen's edge and the page still prints.
TEST(PrepareQuarterPage, PictureAsLargeAsTheScreenIsCutAtTheEdge) {
  PrintoutProgram t("type 121\nkey Enter Enter Enter Enter Enter\n");
  t.test->folder.Write("A/JB12.HSL",
                       test::EncodeSheetFile(test::MakeSheet({test::MakeBlock(
                           80, 200, [](int, int) -> std::uint8_t { return 0x55; })})));
  RunPrintout(t.program().print);
  EXPECT_EQ(t.printer->Received().size(), kOkidataStreamLength);
  // Colour 1 inverted is colour 2, from x = 4 to the right edge; columns 0-3 are colour 0.
  EXPECT_EQ(t.Screen().ReadPixel(3, 150), 0);
  EXPECT_EQ(t.Screen().ReadPixel(4, 150), 2);
  EXPECT_EQ(t.Screen().ReadPixel(319, 199), 2);
}

// The two menus that can be left: 0 or Enter returns before anything is composed or sent.
class CancelledPrintouts : public ::testing::TestWithParam<const char*> {};

TEST_P(CancelledPrintouts, NeverReachThePrinter) {
  PrintoutProgram t(GetParam());
  RunPrintout(t.program().print);
  EXPECT_EQ(t.program().print.state.PrintChoice, 0);
  EXPECT_TRUE(t.printer->Received().empty());
  EXPECT_FALSE(t.machine().files().IsOpen(1));
  EXPECT_TRUE(t.program().show.state.PrintMode);
}

INSTANTIATE_TEST_SUITE_P(Answers, CancelledPrintouts,
                         ::testing::Values("type 110\n", "type 21\nkey Enter\n", "type 120\n",
                                           "type 12\nkey Enter\n"),
                         test::ByValue());

struct MenuAnswersCase {
  const char* keys;
  PrinterFamily printer_type;
  int print_choice;
};

class MenuAnswers : public ::testing::TestWithParam<MenuAnswersCase> {};

// Answers out of range ask again, silently, until one is taken.
TEST_P(MenuAnswers, AskAgainUntilInRange) {
  const MenuAnswersCase& c = GetParam();
  PrintoutProgram t(std::string(c.keys) +
                    "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n");
  RunPrintout(t.program().print);
  EXPECT_EQ(t.program().print.state.PrinterType, c.printer_type);
  EXPECT_EQ(t.program().print.state.PrintChoice, c.print_choice);
  const auto& tones = t.test->host.Tones();
  EXPECT_TRUE(std::none_of(tones.begin(), tones.end(),
                           [](const Tone& tone) { return tone.frequency_hz == 800; }));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuAnswers,
    ::testing::Values(MenuAnswersCase{"type 3\ntype 0\nkey Enter\ntype 9\ntype 2\ntype 13\n",
                                      PrinterFamily::kEscP, 3},
                      MenuAnswersCase{"type 1\ntype 0\nkey Enter\ntype 3\ntype 1\ntype 4\ntype 1\n",
                                      PrinterFamily::kNinePinGraphics, 1},
                      MenuAnswersCase{"type 12\ntype 6\ntype 9\ntype 5\n",
                                      PrinterFamily::kNinePinGraphics, 5}),
    test::ByField<&MenuAnswersCase::keys>());

// A refused family answer prints the prompt again over the typed digit.
TEST(AskPrinterType, RefusedAnswerIsAskedAgainAtTheSameCells) {
  PrintoutProgram t("type 3\n");
  EXPECT_THROW(AskPrinterType(t.program().print), KeyScriptUsedUp);
  EXPECT_EQ(test::ReadTextCells(t.Screen(), 20, 9, 8), "Option: ");
  EXPECT_NE(test::ReadTextCells(t.Screen(), 20, 17, 1), "3");
}

// Whatever the printout did, the next show plays its scenes again.
class PrintModeAfterPrintout : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintModeAfterPrintout, IsOffWhenTheShowStarts) {
  PrintoutProgram t(GetParam());
  MainMenu(t.program());
  EXPECT_FALSE(t.program().show.state.PrintMode);
}

INSTANTIATE_TEST_SUITE_P(Printouts, PrintModeAfterPrintout,
                         ::testing::Values("type 2\ntype 112\nkey Enter\ntype 1\n",
                                           "type 2\ntype 110\ntype 1\n"),
                         test::ByValue());

}  // namespace
}  // namespace jubilora
