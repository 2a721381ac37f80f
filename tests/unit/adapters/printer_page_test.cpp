/*
 * Checks how a printout's bytes become pages of dots, and how those dots become pictures.
 * InterpretPrintout follows the printer's commands and gives one list of dot positions for each
 * page; RenderPage draws such a list as a grey picture; FolderPrinter saves the results beside the
 * raw bytes. Positions are counted in columns of 1/60 inch and rows of 1/216 inch from the corner
 * of the sheet, and the expected numbers in the tables follow from these two units.
 */
#include "adapters/printer_page.h"

#include <gtest/gtest.h>

#include <string>

#include "adapters/folder_printer.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

using Dot = PrintedPage::Dot;

std::vector<PrintedPage> Interpret(const std::string& bytes) {
  return InterpretPrintout(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Printing starts 1/4 inch from the left edge and 1/3 inch from the top.
constexpr int kLeft = 15;
// The units follow from the margins: 15 columns in 1/4 inch are 60 to the inch, and 72 rows in 1/3
// inch are 216 to the inch. Pins 1/72 inch apart are therefore 3 rows apart, and the lowest of
// eight lies 7 x 3 = 21 rows below the top one.
constexpr int kTop = 72;

struct DotsCase {
  const char* name;
  std::string bytes;
  // In the order in which they are printed, since the lists are compared element by element. An
  // empty list also means that no page at all may come out.
  std::vector<Dot> dots;
};

class PrintedDots : public ::testing::TestWithParam<DotsCase> {};
void PrintTo(const DotsCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(PrintedDots, LandWhereThePrinterPutsThem) {
  const auto pages = Interpret(GetParam().bytes);
  ASSERT_EQ(pages.size(), GetParam().dots.empty() ? 0u : 1u);
  if (!pages.empty()) {
    EXPECT_EQ(pages[0].dots, GetParam().dots);
  }
}

// A bit image of one column: the count is 1, low byte first, and the column's byte must follow.
// The explicit length keeps the zero byte, at which the string would otherwise end.
const std::string kEscK1 = std::string(
    "\x1B"
    "K\x01\x00",
    4);

// Worked distances: two spaces are 2 x 6 = 12 columns; a line feed of 1/6 inch is 36 rows; ESC 3
// with 0x18 sets 24 rows. In the lost-dot row the count 0x01E1 is 481 columns: 480 blank ones use
// up the eight inches and the dot in the last falls outside. In the line-end row the blank column
// moves the first dot to kLeft + 1, and the line end returns to the margin 24 rows down.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintedDots,
    ::testing::Values(
        // ESC/P: most significant bit on the top pin, pins 1/72 inch apart.
        DotsCase{"EscKHighBitIsTop", kEscK1 + "\x80", {{kLeft, kTop}}},
        DotsCase{"EscKLowBitIsBottom", kEscK1 + "\x01", {{kLeft, kTop + 21}}},
        DotsCase{"EscKColumnsAreOneSixtiethApart",
                 std::string("\x1B"
                             "K\x02\x00\x80\x80",
                             6),
                 {{kLeft, kTop}, {kLeft + 1, kTop}}},
        DotsCase{"SpacesMoveOneTenthInch", "  " + kEscK1 + "\x80", {{kLeft + 12, kTop}}},
        DotsCase{"CarriageReturnGoesBackToTheMargin", "  \r" + kEscK1 + "\x80", {{kLeft, kTop}}},
        DotsCase{"LineFeedIsOneSixthInchAtFirst", "\n" + kEscK1 + "\x80", {{kLeft, kTop + 36}}},
        DotsCase{
            "Esc3SetsTheLineSpacing", "\x1B\x33\x18\n" + kEscK1 + "\x80", {{kLeft, kTop + 24}}},
        DotsCase{"Esc2GoesBackToOneSixth",
                 "\x1B\x33\x18\x1B\x32\n" + kEscK1 + "\x80",
                 {{kLeft, kTop + 36}}},
        DotsCase{"EscAtGoesBackToOneSixth",
                 "\x1B\x33\x18\x1B@\n" + kEscK1 + "\x80",
                 {{kLeft, kTop + 36}}},
        DotsCase{"BitImageCutShortEndsQuietly",
                 std::string("\x1B"
                             "K\x05\x00\x80",
                             5),
                 {{kLeft, kTop}}},
        DotsCase{"DotsPastEightInchesAreLost",
                 std::string("\x1B"
                             "K\xE1\x01",
                             4) +
                     std::string(480, '\x00') + "\x80",
                 {}},
        // The 9-pin printer's own graphics: least significant bit on the top pin.
        DotsCase{"OwnGraphicsLowBitIsTop", "\x03\x01\x03\x02", {{kLeft, kTop}}},
        DotsCase{"OwnGraphicsHighBitIsBottom", "\x03\x80", {{kLeft, kTop + 21}}},
        DotsCase{
            "OwnGraphicsEtxEtxIsTheByte03", "\x03\x03\x03", {{kLeft, kTop}, {kLeft, kTop + 3}}},
        DotsCase{"OwnGraphicsLineEndFeedsTheBandHeight",
                 std::string("\x03\x00\x01\x03\x0E\x01", 6),
                 {{kLeft + 1, kTop}, {kLeft, kTop + 24}}},
        DotsCase{"OwnGraphicsEndsAtEtxStx", "\x03\x03\x02\x01\x80", {}},
        DotsCase{
            "NulAndBellDoNothing", std::string("\x00\x07", 2) + kEscK1 + "\x80", {{kLeft, kTop}}}),
    [](const ::testing::TestParamInfo<DotsCase>& c) { return std::string(c.param.name); });

TEST(PrintedPages, FormFeedEjectsAndTheNextPageStartsAtTheTop) {
  const auto pages = Interpret(kEscK1 + "\x80\x0C  " + kEscK1 + "\x01");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].dots, (std::vector<Dot>{{kLeft, kTop}}));
  // The first page left the head one column to the right. The second dot at two spaces from the
  // margin, kLeft + 12, shows that the form feed also brought the head back to the left.
  EXPECT_EQ(pages[1].dots, (std::vector<Dot>{{kLeft + 12, kTop + 21}}));
}

TEST(PrintedPages, AFeedPastTheBottomGoesOnToTheNextSheet) {
  // 66 lines of 1/6 inch are one 11-inch sheet.
  const auto pages = Interpret(kEscK1 + "\x80" + std::string(66, '\n') + kEscK1 + "\x80");
  ASSERT_EQ(pages.size(), 2u);
  // 66 x 36 = 2376 rows, the full height of a sheet, so the dot lands at kTop again. Line feeds
  // leave the column alone, hence the + 1 from the first dot.
  EXPECT_EQ(pages[1].dots, (std::vector<Dot>{{kLeft + 1, kTop}}));
}

// Moving the head leaves no page, while a form feed gives one even when it is blank. A form feed
// after the last dot does not add an empty page behind it.
TEST(PrintedPages, OnlyAPageThatWasPrintedOnOrEjectedComesOut) {
  EXPECT_EQ(Interpret("\x07\r\n").size(), 0u);
  EXPECT_EQ(Interpret("\x0C").size(), 1u);
  EXPECT_EQ(Interpret(kEscK1 + "\x80\x0C").size(), 1u);
}

TEST(FolderPrinter, SavesAPictureOfEveryPageBesideTheBytes) {
  test::TempFolder folder;
  PrinterPort port(std::make_unique<FolderPrinter>(folder.path()));
  port.Write(kEscK1 + "\x80\x0C" + kEscK1 + "\x80");
  port.EndPrintout();
  port.PrinterLine("\x07");  // puts nothing on paper
  port.EndPrintout();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "PRINT001.PNG"));
  // The first page carries the bare number; the page number is added from the second page on.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "PRINT001-2.PNG"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "PRINT002.PRN"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "PRINT002.PNG"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "PRINT002.PDF"));

  // Both pages in one letter-size document.
  const std::string pdf = test::ReadFileBytes(folder.path() / "PRINT001.PDF");
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  // 612 by 792 points, at 72 to the inch, are 8.5 by 11 inches.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  EXPECT_NE(pdf.find("/Rotate 270"), std::string::npos);
}

// The picture is stored row by row. There is no range check, so x and y must lie inside it.
std::uint8_t Grey(const PagePicture& picture, int x, int y) {
  return picture.grey[static_cast<std::size_t>(y) * picture.width + x];
}

TEST(PagePicture, ADotIsRoundBlackAndOneFiftiethInchAcross) {
  PrintedPage page;
  page.dots = {{100, 300}};
  const PagePicture picture = RenderPage(page);
  // 8.5 x 216 = 1836 and 11 x 216 = 2376: a pixel is 1/216 inch both ways, which makes a column
  // 216 / 60 = 3.6 pixels wide.
  ASSERT_EQ(picture.grey.size(), std::size_t{1836} * 2376);
  // Column 100 at 3.6 pixels a column, row 300 at a pixel a row: the centre is (361.8, 301.5),
  // the radius 2.16 pixels.
  EXPECT_EQ(Grey(picture, 361, 301), 0);
  int dark = 0;
  for (const std::uint8_t grey : picture.grey) dark += grey < 128 ? 1 : 0;
  EXPECT_GE(dark, 12);  // pi x 2.16^2 = 14.7 pixels
  EXPECT_LE(dark, 18);
  // The outermost pixels whose centres are within the radius: 363.5 is 1.7 from 361.8, and 299.5
  // is 2 from 301.5.
  for (const auto& [x, y] : {std::pair{360, 301}, {363, 301}, {361, 299}, {361, 303}}) {
    EXPECT_LT(Grey(picture, x, y), 128) << x << "," << y;
  }
  // One pixel further out in each direction the centre is outside: 359.5 is already 2.3 away, more
  // than 2.16.
  for (const auto& [x, y] : {std::pair{359, 301}, {364, 301}, {361, 298}, {361, 304}}) {
    EXPECT_GT(Grey(picture, x, y), 128) << x << "," << y;
  }
  EXPECT_EQ(Grey(picture, 0, 0), 255);
}

TEST(PagePicture, DotsOnNeighbouringPinsJoin) {
  PrintedPage page;
  page.dots = {{100, 300}, {100, 303}};
  const PagePicture picture = RenderPage(page);
  // The dots' centres lie at 301.5 and 304.5, 3 apart, while two radii make 4.32, so they overlap.
  // The limit of 64 is stricter than the 128 used above, so a pale seam between the dots would
  // fail.
  for (int y = 301; y <= 304; ++y) EXPECT_LT(Grey(picture, 361, y), 64) << "row " << y;
}

}  // namespace
}  // namespace jubilora
