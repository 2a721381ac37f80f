// The shipped picture sheets: every sheet holds the images the program draws from it, each of
// the size and in the place its use allows, in the four screen colours, and every packed sheet
// stays inside the format's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/sheet_loading.h"
#include "support/case_names.h"
#include "support/test_machine.h"
#include "unit/art/art_sheets.h"
#include "unit/art/show_model.h"
#include "video/image_block.h"

namespace jubilora::test::art {
namespace {

constexpr std::array<std::array<std::uint8_t, 3>, 4> kColours{
    {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0x55}, {0xFF, 0xFF, 0xFF}}};

struct SheetCase {
  std::string name;
  int images;
};

class EverySheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(EverySheet, HoldsItsImagesInTheFourColoursInWholeByteColumns) {
  const ArtSheet& sheet = Sheet(GetParam().name);
  ASSERT_EQ(sheet.Count(), GetParam().images);
  for (int k = 1; k <= sheet.Count(); ++k) {
    const Picture& p = sheet.Image(k);
    SCOPED_TRACE(sheet.files[static_cast<std::size_t>(k - 1)]);
    EXPECT_GT(p.width, 0);
    EXPECT_GT(p.height, 0);
    EXPECT_EQ(p.width % 4, 0) << "width must be whole byte columns";
    ASSERT_GE(p.palette.size(), 4u);
    for (std::size_t i = 0; i < kColours.size(); ++i) EXPECT_EQ(p.palette[i], kColours[i]);
    for (std::uint8_t c : p.pixels) ASSERT_LE(c, 3) << "a pixel outside the four colours";
  }
}

TEST_P(EverySheet, PacksInsideTheSheetLimits) {
  const ArtSheet& sheet = Sheet(GetParam().name);
  // Decoded: the index (a word per image), then each block: two words and its rows.
  std::size_t decoded = 2 * sheet.images.size();
  for (const Picture& p : sheet.images) {
    const std::size_t block = 4 + static_cast<std::size_t>(p.Columns()) * p.height;
    decoded += block + block % 2;
  }
  EXPECT_LE(decoded, 32000u);

  const auto packed = std::filesystem::path(JUBILORA_PROGRAM_DISK) / (GetParam().name + ".HSL");
  if (!std::filesystem::exists(packed)) GTEST_SKIP() << "not packed into the program disk";
  const auto size = std::filesystem::file_size(packed);
  EXPECT_LT(size, 22002u) << "the sheet file must fit the raw sheet area";
  if (GetParam().name != "JB12") {
    // The greeting disk copies sheets in at most 38 blocks of 512 bytes.
    EXPECT_LE(size, 38u * 512u);
  }
}

TEST_P(EverySheet, LoadsIntoTheProgramPixelForPixel) {
  const auto packed = std::filesystem::path(JUBILORA_PROGRAM_DISK) / (GetParam().name + ".HSL");
  if (!std::filesystem::exists(packed)) GTEST_SKIP() << "not packed into the program disk";
  TestProgram machine;
  std::filesystem::copy_file(packed, machine.drive_a / packed.filename());
  LoadPictureSheet(machine.program.pictures, GetParam().name + ".HSL");
  const ArtSheet& sheet = Sheet(GetParam().name);
  for (int k = 1; k <= sheet.Count(); ++k) {
    SCOPED_TRACE(sheet.files[static_cast<std::size_t>(k - 1)]);
    const Picture& p = sheet.Image(k);
    const ImageBlockBytes block = SheetImageBlock(machine.program.pictures.state.PictureBuffer, k);
    ASSERT_EQ(ImageBlockWidthBits(block), 2 * p.width);
    ASSERT_EQ(ImageBlockHeight(block), p.height);
    const auto row_bytes = static_cast<std::size_t>(p.Columns());
    ASSERT_GE(block.size(), kImageBlockHeaderBytes + row_bytes * p.height);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const std::uint8_t byte = block[kImageBlockHeaderBytes + y * row_bytes + x / 4];
        ASSERT_EQ((byte >> (6 - 2 * (x % 4))) & 3, p.At(x, y)) << "at " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Art, EverySheet,
                         ::testing::Values(SheetCase{"JB01", 1}, SheetCase{"JB02", 35},
                                           SheetCase{"JB03", 4}, SheetCase{"JB04", 4},
                                           SheetCase{"JB05", 1}, SheetCase{"JB06", 9},
                                           SheetCase{"JB07", 1}, SheetCase{"JB08", 13},
                                           SheetCase{"JB09", 3}, SheetCase{"JB10", 14},
                                           SheetCase{"JB11", 32}, SheetCase{"JB12", 5}),
                         [](const auto& p) { return p.param.name; });

// Where an image lands, and what it must fit: its exact size where the program needs one, else
// the rectangle it must stay inside.
struct Placement {
  std::string sheet;
  int image;
  int x, y;
  Rect inside;
  int exact_width = 0, exact_height = 0;
};

constexpr Rect kWholeScreen{0, 0, 319, 199};
constexpr Rect kOpeningArea{12, 0, 319, 199};  // from byte column 3 to the screen's edge

class PlacedImage : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacedImage, FitsWhereItIsDrawn) {
  const Placement& c = GetParam();
  const Picture& p = Sheet(c.sheet).Image(c.image);
  if (c.exact_width != 0) {
    EXPECT_EQ(p.width, c.exact_width);
    EXPECT_EQ(p.height, c.exact_height);
  }
  EXPECT_GE(c.x, c.inside.x1);
  EXPECT_GE(c.y, c.inside.y1);
  EXPECT_LE(c.x + p.width - 1, c.inside.x2) << p.width << " wide";
  EXPECT_LE(c.y + p.height - 1, c.inside.y2) << p.height << " high";
}

std::string PlacementName(const ::testing::TestParamInfo<Placement>& row) {
  return row.param.sheet + "_" + std::to_string(row.param.image) + "_at_x" +
         std::to_string(row.param.x);
}

INSTANTIATE_TEST_SUITE_P(
    Art, PlacedImage,
    ::testing::Values(
        Placement{"JB01", 1, 12, 0, kOpeningArea},
        Placement{"JB02", 1, 0, 0, kWholeScreen, 320, 14},
        Placement{"JB02", 2, 0, 14, kWholeScreen, 12, 174},
        Placement{"JB02", 3, 0, 188, kWholeScreen, 320, 12},
        Placement{"JB02", 4, 308, 14, kWholeScreen, 12, 174},
        Placement{"JB02", 5, 16, 46, kPictureArea},
        Placement{"JB02", 6, 0, 0, kWholeScreen, 320, 200},
        Placement{"JB02", 7, 0, 14, kWholeScreen}, Placement{"JB02", 8, 36, 49, kWholeScreen},
        Placement{"JB02", 9, 8, 106, kWholeScreen},
        Placement{"JB03", 1, 12, 15, kPictureArea, 296, 172},
        Placement{"JB05", 1, 12, 15, kPictureArea, 296, 172},
        Placement{"JB06", 2, 108, 30, kPictureArea}, Placement{"JB06", 3, 276, 79, kPictureArea},
        Placement{"JB06", 6, 236, 15, kPictureArea}, Placement{"JB06", 8, 268, 15, kPictureArea},
        Placement{"JB07", 1, 12, 15, kPictureArea, 296, 172},
        Placement{"JB08", 4, 152, 15, kPictureArea}, Placement{"JB08", 9, 192, 15, kPictureArea},
        Placement{"JB08", 10, 216, 15, kPictureArea}, Placement{"JB08", 11, 252, 15, kPictureArea},
        Placement{"JB08", 12, 252, 41, kPictureArea}, Placement{"JB08", 13, 252, 58, kPictureArea},
        Placement{"JB09", 1, 12, 15, kPictureArea, 296, 172},
        Placement{"JB09", 2, 216, 15, kPictureArea}, Placement{"JB09", 3, 176, 15, kPictureArea},
        Placement{"JB10", 1, 12, 15, kPictureArea, 296, 172},
        // The icing frames lie in rows 64-104, which the background's top 90 rows cover again.
        Placement{"JB10", 2, 28, 64, {12, 64, 307, 104}},
        Placement{"JB10", 4, 24, 15, kPictureArea}, Placement{"JB10", 5, 76, 108, kPictureArea},
        Placement{"JB10", 5, 92, 108, kPictureArea},
        // HAPPY BIRTHDAY above the cake, the cake above the name at row 151.
        Placement{"JB11", 1, 36, 19, {12, 15, 307, 75}},
        Placement{"JB11", 2, 84, 76, {12, 15, 307, 150}},
        // The small pictures within their boxes.
        Placement{"JB12", 1, 28, 17, {28, 17, 28 + 88 - 1, 17 + 71 - 1}},
        Placement{"JB12", 2, 116, 17, {116, 17, 116 + 76 - 1, 17 + 71 - 1}},
        Placement{"JB12", 3, 192, 22, {192, 22, 192 + 128 - 1, 22 + 66 - 1}},
        Placement{"JB12", 4, 48, 107, {48, 107, 48 + 120 - 1, 107 + 53 - 1}},
        Placement{"JB12", 5, 168, 124, {168, 124, 168 + 152 - 1, 124 + 36 - 1}}),
    PlacementName);

// The quarter-page printout puts its picture flipped top to bottom, so on paper it is a mirror
// image. Each small picture is its own left-right mirror image: flipped, it is only turned round,
// and nothing in it (lettering, digits, a clock face) can read the wrong way.
TEST(QuarterPagePictures, AreTheirOwnLeftRightMirrorImages) {
  const ArtSheet& sheet = Sheet("JB12");
  for (int k = 1; k <= sheet.Count(); ++k) {
    SCOPED_TRACE(sheet.files[static_cast<std::size_t>(k - 1)]);
    const Picture& p = sheet.Image(k);
    int differing = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width / 2; ++x) {
        if (p.At(x, y) != p.At(p.width - 1 - x, y)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from their mirror image";
  }
}

// Frames of one figure share one size, so that each covers the last.
struct FrameGroup {
  std::string sheet;
  std::vector<int> images;
};

class AnimationFrames : public ::testing::TestWithParam<FrameGroup> {};

TEST_P(AnimationFrames, ShareOneSize) {
  const ArtSheet& sheet = Sheet(GetParam().sheet);
  const Picture& first = sheet.Image(GetParam().images.front());
  for (int k : GetParam().images) {
    EXPECT_EQ(sheet.Image(k).width, first.width) << "image " << k;
    EXPECT_EQ(sheet.Image(k).height, first.height) << "image " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Art, AnimationFrames,
    ::testing::Values(FrameGroup{"JB03", {2, 3, 4}}, FrameGroup{"JB04", {1, 2, 3, 4}},
                      FrameGroup{"JB06", {2, 4, 7, 9}}, FrameGroup{"JB06", {3, 5}},
                      FrameGroup{"JB08", {2, 3}}, FrameGroup{"JB08", {4, 5, 6, 7, 8}},
                      FrameGroup{"JB10", {2, 3}},
                      FrameGroup{"JB10", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
                      FrameGroup{"JB11", {1, 3, 5}}, FrameGroup{"JB11", {2, 4, 6}}),
    [](const ::testing::TestParamInfo<FrameGroup>& row) {
      return test::CaseName(row.param.sheet + " " + std::to_string(row.param.images.front()));
    });

// The pixels along the edge of a picture.
std::vector<std::uint8_t> Border(const Picture& p) {
  std::vector<std::uint8_t> edge;
  for (int x = 0; x < p.width; ++x) {
    edge.push_back(p.At(x, 0));
    edge.push_back(p.At(x, p.height - 1));
  }
  for (int y = 0; y < p.height; ++y) {
    edge.push_back(p.At(0, y));
    edge.push_back(p.At(p.width - 1, y));
  }
  return edge;
}

TEST(Lettering, BannerLettersFitTheirPlaceOnTheColourOneBand) {
  const ArtSheet& jb02 = Sheet("JB02");
  for (int k = 10; k <= 35; ++k) {
    const Picture& p = jb02.Image(k);
    SCOPED_TRACE(jb02.files[static_cast<std::size_t>(k - 1)]);
    EXPECT_LE(p.width, 28);
    EXPECT_LE(p.height, 18);
    // Their own background is the band's colour: the band runs on above and below them.
    for (int x = 0; x < p.width; ++x) {
      EXPECT_EQ(p.At(x, 0), 1);
      EXPECT_EQ(p.At(x, p.height - 1), 1);
    }
    EXPECT_NE(std::count(p.pixels.begin(), p.pixels.end(), std::uint8_t{1}),
              static_cast<long>(p.pixels.size()))
        << "a letter must show something";
  }
}

TEST(Lettering, SceneLettersFitTheNameLineOnBlack) {
  const ArtSheet& jb11 = Sheet("JB11");
  for (int k = 7; k <= 32; ++k) {
    const Picture& p = jb11.Image(k);
    SCOPED_TRACE(jb11.files[static_cast<std::size_t>(k - 1)]);
    EXPECT_LE(p.width, 24);
    EXPECT_LE(p.height, 36);
    for (std::uint8_t c : Border(p)) EXPECT_EQ(c, 0);
  }
}

TEST(Lettering, AgeDigitsStandOnTheCakesOwnColour) {
  const ArtSheet& jb10 = Sheet("JB10");
  const Picture& cake = jb10.Image(1);
  for (int k = 5; k <= 14; ++k) {
    const Picture& p = jb10.Image(k);
    SCOPED_TRACE(jb10.files[static_cast<std::size_t>(k - 1)]);
    EXPECT_LE(p.width, 16);
    // A tens digit at x 76, a units digit at x 92, a single digit at x 84: every edge pixel
    // matches the cake picture under it, so no digit shows a box.
    for (int x0 : {76, 84, 92}) {
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          const bool edge = x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
          if (edge) {
            ASSERT_EQ(p.At(x, y), cake.At(x0 + x - 12, 108 + y - 15))
                << "at x " << x0 + x << ", y " << 108 + y;
          }
        }
      }
    }
  }
}

TEST(Menus, DetailsFormKeepsTheTypingCellsBlackWithLabelsBeforeThem) {
  const Picture& form = Sheet("JB02").Image(5);
  const int fx = 16, fy = 46;
  for (const Rect& cells : {Rect{64, 48, 159, 55}, Rect{64, 64, 95, 71}}) {
    for (int y = cells.y1; y <= cells.y2; ++y) {
      for (int x = cells.x1; x <= cells.x2; ++x) {
        ASSERT_EQ(form.At(x - fx, y - fy), 0) << "cell pixel at x " << x << ", y " << y;
      }
    }
    int label = 0;
    for (int y = cells.y1; y <= cells.y2; ++y) {
      for (int x = fx; x < cells.x1; ++x) label += form.At(x - fx, y - fy) != 0;
    }
    EXPECT_GT(label, 20) << "no label left of the cells at row " << cells.y1;
  }
}

TEST(Menus, LitEntriesChangeTheMenuOnlyAroundTheirEntry) {
  const ArtSheet& jb02 = Sheet("JB02");
  const Picture& menu = jb02.Image(6);
  const std::array<std::array<int, 2>, 3> corners{{{0, 14}, {36, 49}, {8, 106}}};
  int previous_top = -1;
  for (int i = 0; i < 3; ++i) {
    const Picture& lit = jb02.Image(7 + i);
    int changed = 0, top = 200;
    for (int y = 0; y < lit.height; ++y) {
      for (int x = 0; x < lit.width; ++x) {
        if (lit.At(x, y) != menu.At(corners[static_cast<std::size_t>(i)][0] + x,
                                    corners[static_cast<std::size_t>(i)][1] + y)) {
          ++changed;
          top = std::min(top, corners[static_cast<std::size_t>(i)][1] + y);
        }
      }
    }
    EXPECT_GT(changed, 50) << "entry " << i + 1 << " does not light up";
    EXPECT_GT(top, previous_top) << "the entries light up in the menu's order";
    previous_top = top;
  }
}

TEST(Movers, SizesLetTheScriptsPlayThemWhole) {
  // The towing flight reaches the columns at which it plays its tunes only when image 2 is a
  // multiple of 4 columns and at least 20 wide.
  const int towing = Sheet("JB04").Image(2).Columns();
  EXPECT_EQ(towing % 4, 0);
  EXPECT_GE(towing, 20);
  // The train must have left the picture at column -52.
  EXPECT_LE(Sheet("JB08").Image(1).Columns(), 55);
}

}  // namespace
}  // namespace jubilora::test::art
