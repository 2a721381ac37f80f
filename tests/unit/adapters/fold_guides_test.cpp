// The fold guides of a card: where the folds lie on the page, and that the guides never touch
// anything printed.
#include "adapters/fold_guides.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "adapters/folder_printer.h"
#include "machine/printer.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

// The screen as the printer families send it: 80 bands of 8 dots, each line 400 columns (two
// for each of the 200 screen rows) after the family's own lead. Ink in two blocks, as a card
// has its picture and its lines in opposite quarters: bands 2-30 x columns 10-150, and bands
// 50-75 x columns 250-390.
bool Inked(int band, int column) {
  return (band >= 2 && band <= 30 && column >= 10 && column <= 150) ||
         (band >= 50 && band <= 75 && column >= 250 && column <= 390);
}

constexpr int kBands = 80;
constexpr int kScreenColumns = 400;

// ESC/P: six spaces, ESC K with 400 columns, CR LF; bands 24/216 inch apart.
std::string EscPScreen() {
  std::string bytes = "\x1B\x33\x18";
  for (int band = 0; band < kBands; ++band) {
    bytes += "      \x1B\x4B\x90\x01";
    for (int column = 0; column < kScreenColumns; ++column) {
      bytes += Inked(band, column) ? '\xFF' : '\x00';
    }
    bytes += "\r\n";
  }
  return bytes;
}

// The 9-pin printer's own graphics: 40 blank columns, then 398 (its last screen row is not
// sent), each band ended by ETX SO.
std::string OwnGraphicsScreen() {
  std::string bytes;
  for (int band = 0; band < kBands; ++band) {
    bytes += '\x03';
    bytes += std::string(40, '\0');
    for (int column = 0; column < kScreenColumns - 2; ++column) {
      bytes += Inked(band, column) ? '\x7F' : '\x00';
    }
    bytes += "\x03\x0E";
  }
  return bytes + "\x03\x02";
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

struct FamilyCase {
  const char* name;
  std::string bytes;
  int lead_columns;  // blank paper before the screen's first row, after the 1/4 inch margin
};

class CardFoldGuides : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(CardFoldGuides, LieAtTheMiddlesOfThePrintedScreen) {
  const std::vector<PrintedPage> pages = InterpretPrintout(Bytes(GetParam().bytes));
  ASSERT_EQ(pages.size(), 1u);
  for (const PaperSize paper : {PaperSize::kLetter, PaperSize::kA4}) {
    const std::optional<CardFolds> folds = FindCardFolds(pages[0], paper);
    ASSERT_TRUE(folds);
    const int offset_x = (PaperWidth(paper) - PaperWidth(PaperSize::kLetter)) / 2;
    const int offset_y = (PaperHeight(paper) - PaperHeight(PaperSize::kLetter)) / 2;
    // 1/4 inch margin and the lead, then half the screen's columns; 1/3 inch from the top, then
    // half of the 80 bands of 24 rows. A page picture has 3.6 pixels to a column, 1 to a row.
    const double middle_x = offset_x + (15 + GetParam().lead_columns + 200) * 3.6;
    // The 9-pin family leaves out the screen's last row: its fold may lie two columns short
    // (1/30 inch), which no fold of paper tells apart.
    EXPECT_LE(std::abs(folds->x - middle_x), 3 * 3.6) << GetParam().name;
    EXPECT_EQ(folds->y, offset_y + 72 + 40 * 24) << GetParam().name;
  }
}

TEST_P(CardFoldGuides, GuidesRunAlongTheFoldsClearOfEveryDot) {
  const std::vector<PrintedPage> pages = InterpretPrintout(Bytes(GetParam().bytes));
  ASSERT_EQ(pages.size(), 1u);
  const PagePicture printed = RenderPage(pages[0]);
  const CardFolds folds = *FindCardFolds(pages[0], PaperSize::kLetter);
  PagePicture guided = printed;
  DrawFoldGuides(guided, folds);

  const int width = printed.width;
  const auto ink_near = [&](int x, int y) {
    for (int dy = -10; dy <= 10; ++dy) {
      for (int dx = -10; dx <= 10; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= printed.height) continue;
        if (printed.grey[static_cast<std::size_t>(ny) * width + nx] != 255) return true;
      }
    }
    return false;
  };
  int across = 0;
  int down = 0;
  for (int y = 0; y < printed.height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      if (guided.grey[at] == printed.grey[at]) continue;
      ASSERT_EQ(guided.grey[at], kFoldGuideGrey) << x << "," << y;
      ASSERT_FALSE(ink_near(x, y)) << "a guide at " << x << "," << y << " touches the print";
      if (y == folds.y) ++across;
      if (x == folds.x) ++down;
    }
  }
  // Dashed: more than a third of each line is drawn, the rest left for the dashes' gaps and
  // around the print.
  EXPECT_GT(across, width / 3);
  EXPECT_GT(down, printed.height / 3);
}

INSTANTIATE_TEST_SUITE_P(Families, CardFoldGuides,
                         ::testing::Values(FamilyCase{"ESC/P", EscPScreen(), 36},
                                           FamilyCase{"own graphics", OwnGraphicsScreen(), 40}),
                         [](const auto& run) { return run.index == 0 ? "EscP" : "OwnGraphics"; });

TEST(CardFoldGuides, NoneOnAPageWithoutBitImages) {
  for (const PrintedPage& page : InterpretPrintout(Bytes("HELLO\r\n\x0C"))) {
    EXPECT_FALSE(FindCardFolds(page, PaperSize::kLetter));
  }
}

// The folder keeps a card's bytes as they were sent; only its pictures get the guides.
TEST(CardFoldGuides, OnlyTheCardsPicturesCarryThem) {
  test::TempFolder plain;
  test::TempFolder card;
  for (const bool is_card : {false, true}) {
    PrinterPort port(std::make_unique<FolderPrinter>(is_card ? card.path() : plain.path()));
    port.ExpectCard(is_card);
    port.Write(EscPScreen());
    port.EndPrintout();
  }
  EXPECT_EQ(test::ReadFileBytes(card.path() / "PRINT001.PRN"), EscPScreen());
  EXPECT_NE(test::ReadFileBytes(card.path() / "PRINT001.PNG"),
            test::ReadFileBytes(plain.path() / "PRINT001.PNG"));
  EXPECT_NE(test::ReadFileBytes(card.path() / "PRINT001.PDF"),
            test::ReadFileBytes(plain.path() / "PRINT001.PDF"));

  // The card flag lasts one printout.
  test::TempFolder next;
  PrinterPort port(std::make_unique<FolderPrinter>(next.path()));
  port.ExpectCard(true);
  port.Write(EscPScreen());
  port.EndPrintout();
  port.Write(EscPScreen());
  port.EndPrintout();
  EXPECT_EQ(test::ReadFileBytes(next.path() / "PRINT002.PNG"),
            test::ReadFileBytes(plain.path() / "PRINT001.PNG"));
}

}  // namespace
}  // namespace jubilora
