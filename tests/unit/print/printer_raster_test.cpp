/*
 * Draws on a simulated screen, sends it through one of two raster printers and compares the
 * received bytes with a stream built by OkidataStream or OtherStream. Those builders ask a
 * callback for the data byte at a given band and index, so a test states just the picture data.
 * Uniform screens settle the total length and the colour patterns, while single pixels settle
 * position, order and inversion. The raster functions are called directly here, so the streams
 * lack the three probe bytes.
 */
#include "print/printer_raster.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "unit/print/print_fixtures.h"

namespace jubilora {
namespace {

using test::Every;
using test::OkidataStream;
using test::OtherStream;
using test::PrintingProgram;

std::string Print(PrintingProgram& p, int family) {
  if (family == 1) {
    PrintOkidataRaster(p.program().print);
  } else {
    PrintOtherRaster(p.program().print);
  }
  EXPECT_FALSE(p.machine().files().IsOpen(1));
  return p.Received();
}

// Compares long streams by their first difference, which says more than two dumps.
void ExpectSameStream(const std::string& got, const std::string& expected) {
  // Equal sizes are a precondition of the comparison below: std::mismatch takes no end for the
  // second range and would read past a shorter one.
  ASSERT_EQ(got.size(), expected.size());
  const auto [g, e] = std::mismatch(got.begin(), got.end(), expected.begin());
  // The message is evaluated just on failure, so g and e are not dereferenced at the end. The
  // casts make a byte such as 0xFF print as 255, whether or not char is signed.
  EXPECT_TRUE(g == got.end()) << "first difference at byte " << (g - got.begin()) << ": "
                              << int(static_cast<std::uint8_t>(*g)) << " instead of "
                              << int(static_cast<std::uint8_t>(*e));
}

TEST(ReadinessProbe, SendsBellAndLineEndOnTheDirectChannel) {
  PrintingProgram p;
  ReadinessProbe(p.program().print);
  EXPECT_EQ(p.Received(), "\x07\x0D\x0A");
  EXPECT_FALSE(p.machine().files().IsOpen(1));
}

struct UniformCase {
  int family;
  int colour;
  std::uint8_t data;
};

class UniformScreen : public ::testing::TestWithParam<UniformCase> {};
void PrintTo(const UniformCase& c, std::ostream* os) {
  *os << "family " << c.family << ", colour " << c.colour;
}

TEST_P(UniformScreen, EveryDataByteHasTheColoursValue) {
  const UniformCase c = GetParam();
  PrintingProgram p;
  p.Screen().FillBox(0, 0, 319, 199, c.colour);
  const std::string stream = Print(p, c.family);
  EXPECT_EQ(stream.size(), c.family == 1 ? 35460u : 32973u);
  ExpectSameStream(stream,
                   c.family == 1 ? OkidataStream(Every(c.data)) : OtherStream(Every(c.data)));
}

// Four pixels share a byte, two bits each. Colour 1 in family 1 puts its set bit on the higher
// dot, giving 10 10 10 10 = 0xAA. Family 2 keeps the usual bit order, 01 01 01 01 = 0x55, and
// inverts it, which gives 0xAA again; colours 0 and 3 tell the families apart.
INSTANTIATE_TEST_SUITE_P(Table, UniformScreen,
                         ::testing::Values(UniformCase{1, 0, 0x00}, UniformCase{1, 1, 0xAA},
                                           UniformCase{1, 2, 0x55}, UniformCase{1, 3, 0xFF},
                                           UniformCase{2, 0, 0xFF}, UniformCase{2, 1, 0xAA},
                                           UniformCase{2, 2, 0x55}, UniformCase{2, 3, 0x00}),
                         [](const ::testing::TestParamInfo<UniformCase>& row) {
                           return "family_" + std::to_string(row.param.family) + "_colour_" +
                                  std::to_string(row.param.colour);
                         });

// One lit pixel on a colour-0 screen: where its byte pair lands and what it holds.
struct PixelCase {
  const char* name;
  int family;
  int x, y, colour;
  int band;        // -1: the pixel is not printed at all
  int data_index;  // the first of the pair
  std::uint8_t data;
};

class SinglePixel : public ::testing::TestWithParam<PixelCase> {};
void PrintTo(const PixelCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(SinglePixel, LandsInItsBandAndRow) {
  const PixelCase c = GetParam();
  PrintingProgram p;
  p.Screen().SetPixel(c.x, c.y, c.colour);
  const std::uint8_t background = c.family == 1 ? 0x00 : 0xFF;
  // The pixel's value is expected twice, at data_index and the index after it. Band -1 matches no
  // real band, so that case expects plain background throughout.
  const auto data = [&](int band, int index) {
    const bool lit = band == c.band && (index == c.data_index || index == c.data_index + 1);
    return lit ? c.data : background;
  };
  ExpectSameStream(Print(p, c.family), c.family == 1 ? OkidataStream(data) : OtherStream(data));
}

// Family 1 has band = 79 - x / 4 and index = 2 * y: x 313, y 5 gives band 1, index 10. Family 2
// has band = x / 4 and index = 2 * (199 - y): x 6, y 100 gives band 1, index 198, and colour 3
// there is 0x0C, inverted to 0xF3. Colour 3 at the right edge would combine 0x02 and 0x01 into
// 0x03, but family 1 must send 0x02.
INSTANTIATE_TEST_SUITE_P(
    Table, SinglePixel,
    ::testing::Values(
        // Family 1: rightmost band first, rows top first, colour bit 0 on the higher dot.
        PixelCase{"Okidata3AtRightEdgeIsSentAs02", 1, 319, 10, 3, 0, 20, 0x02},
        PixelCase{"Okidata2AtRightEdge", 1, 319, 10, 2, 0, 20, 0x01},
        PixelCase{"Okidata1AtRightEdge", 1, 319, 10, 1, 0, 20, 0x02},
        PixelCase{"Okidata1AtBandStart", 1, 316, 0, 1, 0, 0, 0x80},
        PixelCase{"Okidata2AtBandStart", 1, 316, 0, 2, 0, 0, 0x40},
        PixelCase{"Okidata3InSecondColumn", 1, 313, 5, 3, 1, 10, 0x30},
        PixelCase{"OkidataLeftEdgeIsLastBand", 1, 0, 198, 3, 79, 396, 0xC0},
        PixelCase{"OkidataLeavesOutRow199", 1, 0, 199, 3, -1, 0, 0x00},
        // Family 2: leftmost band first, rows bottom first, every bit inverted.
        PixelCase{"Other3AtRightEdge", 2, 319, 10, 3, 79, 378, 0xFC},
        PixelCase{"Other1AtBandStart", 2, 0, 0, 1, 0, 398, 0xBF},
        PixelCase{"Other2AtBandStart", 2, 0, 0, 2, 0, 398, 0x7F},
        PixelCase{"OtherSendsRow199First", 2, 0, 199, 3, 0, 0, 0x3F},
        PixelCase{"Other3InThirdColumn", 2, 6, 100, 3, 1, 198, 0xF3}),
    [](const ::testing::TestParamInfo<PixelCase>& pixel) { return std::string(pixel.param.name); });

}  // namespace
}  // namespace jubilora
