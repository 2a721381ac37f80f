/*
 * Checks how a picture sheet file gets from a test machine's folder into memory, and how single
 * images are found in a decoded sheet. The reading tests write a file, call BltHsload through
 * Read, then compare the status and the contents of the raw sheet area. The image tests skip the
 * file: they place sheet bytes straight into the picture buffer and ask SheetImageBlock for blocks
 * by number. Each test gets its own machine, so nothing read by one test is left in the buffer for
 * the next.
 */
#include "pictures/sheet_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/device_error.h"
#include "support/case_names.h"
#include "support/test_machine.h"
#include "unit/pictures/picture_fixtures.h"

namespace jubilora {
namespace {

// The size cases below hold only if this is 22,002: that many bytes already fill the request, and
// one fewer does not.
constexpr std::size_t kRawArea = PictureBufferStore::kRawSheetAreaBytes;

class SheetFileReading : public ::testing::Test {
 protected:
  void WriteSheetFile(const std::string& name, const std::string& bytes) {
    machine_.folder.Write("A/" + name, bytes);
  }
  // A byte_count of 0 stands for the whole raw area: the size cases pass none and still get up to
  // 22,002 bytes.
  int Read(std::string_view name, std::uint16_t start_sector = 0, std::uint16_t byte_count = 0) {
    int status = -1;
    BltHsload(machine_.program.machine.system_files(), name, start_sector, byte_count, Raw(),
              status);
    return status;
  }
  std::span<std::uint8_t> Raw() {
    return machine_.program.pictures.state.PictureBuffer.RawSheetArea();
  }
  bool RawIsAll(std::uint8_t value) {
    return std::all_of(Raw().begin(), Raw().end(), [=](auto b) { return b == value; });
  }

  test::TestProgram machine_;
};

// Byte i is 1 + i % 200, so index 9 holds 10 and index 200 holds 1 again. No byte is ever 0 or
// 0xEE, the values that mark untouched memory in these tests.
std::string Filler(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + i % 200);
  return bytes;
}

struct SizeCase {
  std::size_t file_size;
  int status;
};

class FileSizes : public SheetFileReading, public ::testing::WithParamInterface<SizeCase> {};

// A file of exactly the area's size gives the same status as a longer one, so a filled request
// does not tell whether more bytes were waiting.
TEST_P(FileSizes, ReadsTheFileUpToTheAreaAndSaysWhetherItFilledIt) {
  const SizeCase c = GetParam();
  const std::string file = Filler(c.file_size);
  WriteSheetFile("JB05.HSL", file);
  // 0xEE does not occur in the filler, so a single byte stored beyond the file's end shows up in
  // the last check.
  std::fill(Raw().begin(), Raw().end(), std::uint8_t{0xEE});
  EXPECT_EQ(Read("JB05.HSL"), c.status);
  const std::size_t stored = std::min(c.file_size, kRawArea);
  EXPECT_TRUE(std::equal(Raw().begin(), Raw().begin() + static_cast<std::ptrdiff_t>(stored),
                         reinterpret_cast<const std::uint8_t*>(file.data())));
  EXPECT_TRUE(std::all_of(Raw().begin() + static_cast<std::ptrdiff_t>(stored), Raw().end(),
                          [](auto b) { return b == 0xEE; }))
      << "bytes past the file were changed";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileSizes,
                         ::testing::Values(SizeCase{0, kSheetReadShort},
                                           SizeCase{5000, kSheetReadShort},
                                           SizeCase{22001, kSheetReadShort},
                                           SizeCase{22002, kSheetFilledRequest},
                                           SizeCase{30000, kSheetFilledRequest}),
                         [](const ::testing::TestParamInfo<SizeCase>& row) {
                           return "bytes_" + std::to_string(row.param.file_size);
                         });

TEST_F(SheetFileReading, AFailedOpenGivesTheErrorNumberAndReadsNothing) {
  // A value other than 0 shows that a failed open leaves the area as it was, and does not clear it
  // either.
  std::fill(Raw().begin(), Raw().end(), std::uint8_t{0x11});
  EXPECT_EQ(Read("NOSUCH.HSL"), kFileNotFound);
  EXPECT_TRUE(RawIsAll(0x11));
}

// The test fills no pattern first, so the check for zeros relies on the raw area of a new machine
// being all 0.
TEST_F(SheetFileReading, ANameLongerThanTheNameBufferIsRefused) {
  const std::string name(128, 'A');
  WriteSheetFile("JB05.HSL", Filler(10));
  EXPECT_EQ(Read(name), kBadFileName);
  EXPECT_TRUE(RawIsAll(0));
}

TEST_F(SheetFileReading, AByteCountLimitsTheRequest) {
  WriteSheetFile("JB05.HSL", Filler(100));
  EXPECT_EQ(Read("JB05.HSL", 0, 10), kSheetFilledRequest);
  // The filler puts 10 at index 9 and would put 11 at index 10, so the 0 there proves that the
  // read stopped after ten bytes.
  EXPECT_EQ(Raw()[9], 10);
  EXPECT_EQ(Raw()[10], 0);
  // Asking for 200 bytes of a 100-byte file is a short read: the status compares the bytes read
  // with the request, not with the area.
  EXPECT_EQ(Read("JB05.HSL", 0, 200), kSheetReadShort);
}

TEST_F(SheetFileReading, OnlyStartSectorZeroIsSupported) {
  WriteSheetFile("JB05.HSL", Filler(100));
  EXPECT_EQ(Read("JB05.HSL", 1), kIllegalFunctionCall);
  EXPECT_TRUE(RawIsAll(0));
}

TEST_F(SheetFileReading, TheFileIsClosedAgain) {
  WriteSheetFile("JB05.HSL", Filler(100));
  // Each read must give its handle back. Any file left open here would keep handle 5 occupied and
  // push the next open to a higher number.
  for (int i = 0; i < 3; ++i) Read("JB05.HSL");
  SystemFiles& files = machine_.machine.system_files();
  const SystemFiles::OpenResult opened = files.Open("JB05.HSL", SystemFiles::Access::kRead);
  EXPECT_EQ(opened.handle, 5) << "an earlier read left its file open";
  files.Close(opened.handle);
}

TEST_F(SheetFileReading, FileNamesMatchWithoutRegardToCase) {
  WriteSheetFile("jb05.hsl", Filler(100));
  EXPECT_EQ(Read("JB05.HSL"), kSheetReadShort);
  EXPECT_EQ(Raw()[0], 1);
}

class SheetImages : public ::testing::Test {
 protected:
  Program& program() { return machine_.program; }
  test::TestProgram machine_;
};

TEST_F(SheetImages, ImageKStartsAtTheWordPositionInWordKMinus1) {
  // Image 2's block follows the index directly and image 1's block comes after it: the word
  // positions count from the start of the sheet, not from the end of the index.
  const std::vector<std::uint8_t> second = test::MakeBlock(1, 1);  // 5 bytes, padded to 6
  const std::vector<std::uint8_t> first = test::MakeBlock(2, 3);
  std::vector<std::uint8_t> sheet = {2 + 3, 0, 2, 0};
  sheet.insert(sheet.end(), second.begin(), second.end());
  // Index entries count in 16-bit words, so a block can start only at an even byte. Without this
  // byte image 1 would start at 9, which no entry can express.
  sheet.push_back(0);
  sheet.insert(sheet.end(), first.begin(), first.end());
  test::PlaceSheet(program(), sheet);

  const ImageBlockBytes image1 = SheetImageBlock(program().pictures.state.PictureBuffer, 1);
  const ImageBlockBytes image2 = SheetImageBlock(program().pictures.state.PictureBuffer, 2);
  ASSERT_FALSE(image1.empty());
  ASSERT_FALSE(image2.empty());
  // Entry 1 holds 2 + 3 = 5 words, which is byte 10: 4 index bytes and the 6 bytes of image 2's
  // padded block. Entry 2 holds 2 words, which is byte 4.
  EXPECT_EQ(image1.data(), program().pictures.state.PictureBuffer.Bytes().data() + 10);
  EXPECT_EQ(image2.data(), program().pictures.state.PictureBuffer.Bytes().data() + 4);
  EXPECT_EQ(ImageBlockRowBytes(image1), 2);
  EXPECT_EQ(ImageBlockHeight(image1), 3);
  EXPECT_EQ(ImageBlockRowBytes(image2), 1);
}

TEST_F(SheetImages, ImageNumbersOutsideTheIndexGiveNoBlock) {
  // Two images make an index of two words. A third entry would be read from the word after it,
  // which is already image 1's header, so the lookup has to know where the index ends.
  test::PlaceSheet(program(), test::MakeSheet({test::MakeBlock(2, 2), test::MakeBlock(3, 1)}));
  EXPECT_TRUE(SheetImageBlock(program().pictures.state.PictureBuffer, 0).empty());
  EXPECT_TRUE(SheetImageBlock(program().pictures.state.PictureBuffer, -1).empty());
  EXPECT_FALSE(SheetImageBlock(program().pictures.state.PictureBuffer, 2).empty());
  EXPECT_TRUE(SheetImageBlock(program().pictures.state.PictureBuffer, 3).empty())
      << "read image 1's width as an index entry";
  EXPECT_TRUE(SheetImageBlock(program().pictures.state.PictureBuffer, 40).empty());
}

TEST_F(SheetImages, ABlockOutsideTheSheetAreaGivesNoBlock) {
  // An index entry pointing at the last word of the sheet area: the block's header would run
  // past it.
  test::PlaceSheet(program(), std::vector<std::uint8_t>{0x7F, 0x3E});  // word 15,999
  // The entry is stored low byte first, 0x3E7F. Word 15,999 is byte 31,998, which leaves 2 of the
  // 32,000 bytes for a header of 4.
  EXPECT_TRUE(SheetImageBlock(program().pictures.state.PictureBuffer, 1).empty());
  // One word earlier the header fits; the block simply ends with the area.
  test::PlaceSheet(program(), std::vector<std::uint8_t>{0x7E, 0x3E});
  // Word 15,998 is byte 31,996, and 32,000 - 31,996 leaves exactly the 4 header bytes.
  EXPECT_EQ(SheetImageBlock(program().pictures.state.PictureBuffer, 1).size(), 4u);
}

}  // namespace
}  // namespace jubilora
