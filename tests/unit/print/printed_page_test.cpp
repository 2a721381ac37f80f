// The picture of the printed page, for each printer family, against a reviewed fixture.
// JUBILORA_UPDATE_FIXTURES=1 rewrites the fixtures from what the program prints now.
#include <png.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "adapters/folder_printer.h"
#include "adapters/printer_page.h"
#include "print/printer_trap.h"
#include "support/fixtures.h"
#include "support/png_reader.h"
#include "unit/print/print_fixtures.h"

namespace jubilora {
namespace {

struct GreyPicture {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  png_uint_32 pixels_per_metre = 0;
  std::vector<std::uint8_t> grey;
};

// libpng reports errors by a long jump: this function holds no C++ objects of its own.
bool ReadGrey(test::PngReader& r, GreyPicture& picture) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  int depth = 0;
  int colour_type = 0;
  png_get_IHDR(r.png, r.info, &picture.width, &picture.height, &depth, &colour_type, nullptr,
               nullptr, nullptr);
  if (depth != 8 || colour_type != PNG_COLOR_TYPE_GRAY) return false;
  int unit = 0;
  png_get_pHYs(r.png, r.info, &picture.pixels_per_metre, nullptr, &unit);
  picture.grey.resize(std::size_t{picture.width} * picture.height);
  for (png_uint_32 y = 0; y < picture.height; ++y) {
    png_read_row(r.png, picture.grey.data() + std::size_t{y} * picture.width, nullptr);
  }
  png_read_end(r.png, nullptr);
  return true;
}

GreyPicture ReadPage(const std::filesystem::path& path) {
  test::PngReader r(path);
  GreyPicture picture;
  if (!r.Open()) return picture;
  if (!ReadGrey(r, picture)) picture.grey.clear();
  return picture;
}

// A small page: the orientation mark "TOP" in the top left corner, a white house with a dark
// window under a roof, a box of each of colours 1 and 2, and a line of text.
void ComposePage(Screen& screen) {
  screen.SetCursor(1, 1);
  screen.PrintText("TOP", false);
  screen.FillBox(20, 40, 120, 110, 3);
  screen.FillBox(40, 60, 60, 80, 0);
  for (int i = 0; i <= 50; ++i) screen.DrawBox(20 + i, 40 - i / 2, 120 - i, 40 - i / 2, 3);
  screen.FillBox(150, 40, 210, 110, 1);
  screen.FillBox(230, 40, 290, 110, 2);
  screen.SetCursor(18, 14);
  screen.PrintText("HAPPY BIRTHDAY", false);
}

// Family 2 is sent the screen inverted, as the quarter page does before printing, so that both
// families put the same picture on paper.
void Invert(Screen& screen) {
  std::vector<std::uint8_t> capture(4 + 80 * 200);
  screen.GetBlock(0, 0, 319, 199, capture);
  screen.PutBlock(0, 0, capture, Screen::PutAction::kPreset);
}

// Prints the small page into the folder for the family on the paper.
void PrintPage(const std::filesystem::path& folder, int family, PaperSize paper) {
  test::PrintingProgram p(std::make_unique<FolderPrinter>(folder, paper));
  ComposePage(p.Screen());
  if (family == 2) Invert(p.Screen());
  p.program().print.state.PrinterType = static_cast<PrinterFamily>(family);
  SendPrintout(p.program().print);
}

// What a PDF reader makes of a document's pages: the size and the rotation of each.
std::string PdfPages(const std::filesystem::path& pdf) {
  const test::ProgramRun info =
      test::RunProgramFile("pdfinfo", {"-f", "1", "-l", "9", pdf.string()});
  EXPECT_EQ(info.exit_status, 0) << info.output;
  std::string pages;
  std::istringstream lines(info.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Page ") &&
        (line.find(" size:") != std::string::npos || line.find(" rot:") != std::string::npos)) {
      // One space between words, however pdfinfo lines them up.
      std::istringstream words(line);
      std::string spaced;
      for (std::string word; words >> word;) spaced += (spaced.empty() ? "" : " ") + word;
      pages += spaced + "\n";
    }
  }
  return pages;
}

class PrintedPage : public ::testing::TestWithParam<int> {};

TEST_P(PrintedPage, LooksLikeTheReviewedPicture) {
  const int family = GetParam();
  test::TempFolder saved;
  PrintPage(saved.path(), family, PaperSize::kLetter);

  const std::filesystem::path printed = saved.path() / "PRINT001.PNG";
  const std::filesystem::path fixture =
      test::FixturePath(family == 1 ? "print/okidata_page.png" : "print/other_page.png");
  if (test::UpdatingFixtures()) {
    std::filesystem::copy_file(printed, fixture, std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_FALSE(std::filesystem::exists(saved.path() / "PRINT001-2.PNG"));
  const GreyPicture got = ReadPage(printed);
  const GreyPicture expected = ReadPage(fixture);
  ASSERT_FALSE(expected.grey.empty()) << fixture << " is missing or not an 8-bit grey PNG";
  EXPECT_EQ(got.width, 1836u);  // 8.5 x 11 inches at 216 dots an inch
  EXPECT_EQ(got.height, 2376u);
  EXPECT_EQ(got.pixels_per_metre, 8504u);
  EXPECT_TRUE(got.grey == expected.grey) << printed << " differs from " << fixture;

  // The document's page is turned so that the picture's top is up in a viewer: the first
  // family prints the screen's top at the left of the paper, the other at the right.
  EXPECT_EQ(PdfPages(saved.path() / "PRINT001.PDF"),
            std::string("Page 1 size: 612 x 792 pts (letter)\nPage 1 rot: ") +
                (family == 1 ? "90" : "270") + "\n");
}

// On A4 the letter-size page lies centred: 25 pixels (a little under 1/8 inch) of its sides
// are off the narrower sheet, where nothing is printed, and 75 rows of paper lie above it.
TEST(PrintedPageOnA4, IsTheLetterPageCentredOnTheSheet) {
  test::TempFolder letter;
  test::TempFolder a4;
  PrintPage(letter.path(), 1, PaperSize::kLetter);
  PrintPage(a4.path(), 1, PaperSize::kA4);
  const GreyPicture on_letter = ReadPage(letter.path() / "PRINT001.PNG");
  const GreyPicture on_a4 = ReadPage(a4.path() / "PRINT001.PNG");
  ASSERT_EQ(on_a4.width, 1786u);  // 210 x 297 mm at 216 dots an inch
  ASSERT_EQ(on_a4.height, 2526u);
  ASSERT_EQ(on_letter.width, 1836u);
  constexpr int kLeftCut = 25;
  constexpr int kTopPaper = 75;
  std::size_t differing = 0;
  for (int y = 0; y < static_cast<int>(on_a4.height); ++y) {
    for (int x = 0; x < static_cast<int>(on_a4.width); ++x) {
      const int letter_x = x + kLeftCut;
      const int letter_y = y - kTopPaper;
      const std::uint8_t expected =
          letter_y >= 0 && letter_y < static_cast<int>(on_letter.height)
              ? on_letter.grey[static_cast<std::size_t>(letter_y) * on_letter.width + letter_x]
              : 255;
      if (on_a4.grey[static_cast<std::size_t>(y) * on_a4.width + x] != expected) ++differing;
    }
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(PdfPages(a4.path() / "PRINT001.PDF"),
            "Page 1 size: 595.276 x 841.89 pts (A4)\nPage 1 rot: 90\n");
}

INSTANTIATE_TEST_SUITE_P(Families, PrintedPage, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& family) {
                           return family.param == 1 ? std::string("Okidata") : std::string("Other");
                         });

}  // namespace
}  // namespace jubilora
