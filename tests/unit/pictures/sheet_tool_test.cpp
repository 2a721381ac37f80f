/*
 * Tests the tool that packs a folder of indexed PNG pictures into one sheet file and unpacks it
 * again. ArtFolder writes the pictures and a manifest, PackSheet turns the folder into file bytes,
 * and these are then unpacked and packed once more, or loaded by the program itself, with the
 * pixels compared at the far end. Other tests look at one stage alone, such as the run encoding,
 * the length field or the size limit. Refusals arrive as SheetError, which PackRefusal turns into
 * text so that a test can look for the telling phrase.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "adapters/png_image.h"
#include "contact_sheet.h"
#include "pictures/sheet_loading.h"
#include "sheet_packing.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

using sheets::IndexedImage;
using sheets::SheetError;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every pixel is 0 to 3. Bands are 7 rows high and take the colour (y / 7 + seed) % 4; where that
// gives 0, the pixels vary with x instead. With seed 1, rows 0 to 6 are all colour 1 and rows 21
// to 27 form the varied band.
IndexedImage Picture(int width, int height, int seed) {
  IndexedImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Flat bands with a few details: runs and literals both.
      const int value = (y / 7 + seed) % 4 == 0 ? (x * 3 + y * seed) % 4 : (y / 7 + seed) % 4;
      image.pixels.push_back(static_cast<std::uint8_t>(value));
    }
  }
  return image;
}

// An 8-bit palette PNG with as many palette entries as the largest index needs.
void WriteWidePalettePng(const std::filesystem::path& path, const IndexedImage& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // A fatal assertion leaves only this function, which is why it returns void; the calling test
  // goes on.
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // There are always 16 entries, whatever the pixels use. An index of 4 is therefore valid as PNG,
  // and whether the picture is refused depends on the pixels alone.
  std::vector<png_color> palette(16, png_color{0x80, 0x80, 0x80});
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  std::vector<std::uint8_t> pixels = image.pixels;
  for (int y = 0; y < image.height; ++y) {
    // At 8 bits a pixel one row is exactly width bytes, so row y starts at y * width.
    png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * image.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

class SheetTool : public ::testing::Test {
 protected:
  // Writes the images as PNG files with a manifest into the folder `name`.
  std::filesystem::path ArtFolder(const std::string& name,
                                  const std::vector<IndexedImage>& images) {
    const std::filesystem::path folder = folder_.Sub(name);
    // The comment line, the blank line and the spaces around each name are deliberate: every test
    // that packs this folder also shows that the manifest reader skips or trims them.
    std::string manifest = "# a test sheet\n\n";
    for (std::size_t k = 0; k < images.size(); ++k) {
      const std::string file = "picture-" + std::to_string(k + 1) + ".png";
      sheets::WriteIndexedPng(folder / file, images[k]);
      manifest += "  " + file + "  \n";
    }
    folder_.Write(name + "/sheet.txt", manifest);
    return folder;
  }
  // The text for an accepted folder contains none of the phrases the tests look for, so a missing
  // refusal fails the comparison. Only SheetError is caught; any other exception escapes and fails
  // the test.
  std::string PackRefusal(const std::filesystem::path& folder) {
    try {
      sheets::PackSheet(folder);
    } catch (const SheetError& error) {
      return error.what();
    }
    return "not refused";
  }

  test::TempFolder folder_;
};

TEST_F(SheetTool, PackThenUnpackGivesTheSamePixels) {
  // The 4 by 1 picture takes 4 + 1 = 5 bytes and the 12 by 5 one 4 + 3 x 5 = 19. Both are odd, so
  // the picture after each comes back intact only if the packer starts it on a whole word.
  const std::vector<IndexedImage> images = {Picture(296, 172, 1), Picture(4, 1, 2),
                                            Picture(12, 5, 3), Picture(96, 22, 0)};
  const std::vector<std::uint8_t> file = sheets::PackSheet(ArtFolder("art", images));

  const std::filesystem::path out = folder_.Sub("unpacked");
  sheets::UnpackSheet(file, out);
  const std::vector<std::filesystem::path> listed = sheets::ReadManifest(out);
  // Stops here on a wrong count, because the loop indexes the list by picture number.
  ASSERT_EQ(listed.size(), images.size());
  for (std::size_t k = 0; k < images.size(); ++k) {
    // The single 0 before the number fits up to nine pictures.
    EXPECT_EQ(listed[k].filename(), "image-0" + std::to_string(k + 1) + ".png");
    EXPECT_EQ(sheets::ReadIndexedPng(listed[k]), images[k]) << "image " << k + 1;
  }
  // Packing the unpacked sheet again gives the same file.
  EXPECT_EQ(sheets::PackSheet(out), file);
}

TEST_F(SheetTool, TheProgramLoadsWhatThePackerWrote) {
  const std::vector<IndexedImage> images = {Picture(296, 172, 1), Picture(8, 3, 2)};
  const std::vector<std::uint8_t> file = sheets::PackSheet(ArtFolder("art", images));
  test::TestProgram machine;
  // From here on the program's own loader does the work, so a mistake the packer and unpacker have
  // in common cannot hide.
  machine.folder.Write("A/JB07.HSL", std::string(file.begin(), file.end()));
  LoadPictureSheet(machine.program.pictures, "JB07.HSL");
  for (int k = 1; k <= 2; ++k) {
    const IndexedImage& image = images[static_cast<std::size_t>(k - 1)];
    const ImageBlockBytes block = SheetImageBlock(machine.program.pictures.state.PictureBuffer, k);
    // The header states the width in bits, two to a pixel: 592 for the picture of 296. Both header
    // checks are fatal because the pixel loop below depends on them.
    ASSERT_EQ(ImageBlockWidthBits(block), 2 * image.width);
    ASSERT_EQ(ImageBlockHeight(block), image.height);
    const int row_bytes = ImageBlockRowBytes(block);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // The pixel bytes follow a header of 4 bytes and hold four pixels each.
        const std::uint8_t byte = block[4 + static_cast<std::size_t>(y * row_bytes + x / 4)];
        // The leftmost pixel sits in the top two bits. For x = 5 the byte is number 1 of the row
        // and the shift is 6 - 2 x 1 = 4.
        ASSERT_EQ((byte >> (6 - 2 * (x % 4))) & 3, image.At(x, y)) << k << ": " << x << ", " << y;
      }
    }
  }
}

TEST_F(SheetTool, RunsAreEncodedCompactly) {
  // 127 equal bytes are one repeat run; a byte that differs from its neighbours is a literal.
  std::vector<std::uint8_t> decoded(127, 0x55);
  decoded.push_back(1);
  decoded.insert(decoded.end(), 3, 0xAA);
  // A control byte with the top bit set repeats the next byte, the low seven bits giving the
  // count: 0xFF is 127 times and 0x83 is 3 times. With the top bit clear it gives the number of
  // literal bytes that follow, here 1.
  EXPECT_EQ(sheets::EncodeRuns(decoded),
            (std::vector<std::uint8_t>{0xFF, 0x55, 0x01, 0x01, 0x83, 0xAA}));
  EXPECT_TRUE(sheets::EncodeRuns({}).empty());
}

struct RefusalCase {
  const char* name;
  IndexedImage image;
  const char* message;
};

class SheetRefusals : public SheetTool, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SheetRefusals, SayWhatIsWrong) {
  const RefusalCase& c = GetParam();
  EXPECT_PRED2(Contains, PackRefusal(ArtFolder("art", {c.image})), c.message);
}

// Six pixels of two bits are 12 bits, one and a half bytes, so the first picture's rows cannot end
// on a byte boundary.
INSTANTIATE_TEST_SUITE_P(
    Limits, SheetRefusals,
    ::testing::Values(RefusalCase{"width_not_whole_bytes", Picture(6, 2, 1), "is not whole bytes"},
                      // 2 + 4 + 2 x 15,998 bytes: one word more than the buffer takes.
                      RefusalCase{"decodes_past_32000",
                                  IndexedImage{8, 15998, std::vector<std::uint8_t>(8 * 15998, 0)},
                                  "decodes to 32,002 bytes"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SheetTool, AcceptsASheetOfExactly32000Bytes) {
  // One index word, one header and the rows give 2 + 4 + 2 x 15,997 = 32,000 bytes, the largest
  // sheet that fits; one more row is the refused case above.
  const IndexedImage image{8, 15997, std::vector<std::uint8_t>(8 * 15997, 1)};
  EXPECT_NO_THROW(sheets::PackSheet(ArtFolder("art", {image})));
}

TEST_F(SheetTool, RefusesMoreThanFourColours) {
  const std::filesystem::path folder = folder_.Sub("art");
  IndexedImage image = Picture(8, 2, 1);
  // One pixel in the first row is enough: the refusal must come from a used index, not from the
  // palette.
  image.pixels[5] = 4;
  WriteWidePalettePng(folder / "five.png", image);
  folder_.Write("art/sheet.txt", "five.png\n");
  EXPECT_PRED2(Contains, PackRefusal(folder), "only the four colours");
  // The same file with indices 0-3 only is taken, however long its palette.
  image.pixels[5] = 3;
  WriteWidePalettePng(folder / "five.png", image);
  EXPECT_NO_THROW(sheets::PackSheet(folder));
}

TEST_F(SheetTool, RefusesAPictureWithoutPalette) {
  const std::filesystem::path folder = folder_.Sub("art");
  const std::vector<std::uint32_t> rgb(8 * 2, 0xFF5555);
  // Fatal, so that a picture that could not be written is not mistaken for one that was refused.
  ASSERT_TRUE(WriteRgbPng(folder / "rgb.png", 8, 2, rgb));
  folder_.Write("art/sheet.txt", "rgb.png\n");
  EXPECT_PRED2(Contains, PackRefusal(folder), "not an indexed (palette) PNG");
}

TEST_F(SheetTool, RefusesAManifestWithoutImagesOrWithAMissingFile) {
  folder_.Write("empty/sheet.txt", "# nothing yet\n\n");
  EXPECT_PRED2(Contains, PackRefusal(folder_.path() / "empty"), "lists no images");
  folder_.Write("missing/sheet.txt", "ghost.png\n");
  EXPECT_PRED2(Contains, PackRefusal(folder_.path() / "missing"), "ghost.png");
  // This folder is never created, so here the manifest itself is what cannot be read.
  EXPECT_PRED2(Contains, PackRefusal(folder_.path() / "nowhere"), "cannot be read");
}

// Decoded bytes no two neighbours of which are equal: the stream is all literal runs,
// n + ceil(n / 127) bytes.
std::vector<std::uint8_t> Incompressible(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  // Each byte is the one before plus 7, modulo 256, so two neighbours can never be equal.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 256);
  return bytes;
}

TEST(SheetFileLimit, AFileOf22002BytesOrMoreIsRefused) {
  // 21,827 bytes need 172 control bytes, and the length field adds 2: 22,001 in all. One more byte
  // still fits the last literal run and makes 22,002, the size at which BltHsload reports a filled
  // request.
  EXPECT_EQ(sheets::SheetFile(Incompressible(21827)).size(), 22001u);
  try {
    sheets::SheetFile(Incompressible(21828));
    FAIL() << "a 22,002-byte sheet file was accepted";
  } catch (const SheetError& error) {
    EXPECT_PRED2(Contains, error.what(), "22,002");
  }
}

TEST(SheetFileLimit, TheLengthIsWrittenHighByteFirst) {
  const std::vector<std::uint8_t> file = sheets::SheetFile(Incompressible(300));
  // 303 is 0x012F. The length covers the encoded stream without its own two bytes, and its byte
  // order is the reverse of the index words inside the sheet.
  EXPECT_EQ(file[0], 0x01);
  EXPECT_EQ(file[1], 0x2F);  // 300 + 3 control bytes
}

// In the second file the length 3 is right, and control byte 2 copies the literals 1 and 0. The
// decoded sheet is then a single word holding 1, which points at byte 2, its very end.
TEST(SheetUnpacking, RefusesADamagedFile) {
  // A stream that states 65,535 bytes but ends after 3.
  EXPECT_THROW(sheets::SheetImages(std::vector<std::uint8_t>{0xFF, 0xFF, 2, 1, 0}), SheetError);
  // An index entry that points past the decoded sheet.
  EXPECT_THROW(sheets::SheetImages(std::vector<std::uint8_t>{0, 3, 2, 1, 0}), SheetError);
  // A stated length of 0 decodes to nothing, so there is not even a first index entry.
  EXPECT_THROW(sheets::SheetImages(std::vector<std::uint8_t>{0, 0}), SheetError);
}

TEST_F(SheetTool, DrawsAContactSheet) {
  const std::vector<IndexedImage> images = {Picture(296, 172, 1), Picture(4, 1, 2),
                                            Picture(96, 22, 0)};
  const std::filesystem::path out = folder_.path() / "contact.png";
  sheets::WriteContactSheet(images, out, 2);
  const std::string bytes = test::ReadFileBytes(out);
  ASSERT_GT(bytes.size(), 8u);
  // A PNG file opens with an 8-byte signature whose second to fourth bytes spell PNG. The drawing
  // itself is not compared.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace jubilora
