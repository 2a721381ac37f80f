/*
 * Moves 512-byte blocks between files and a memory area on a test machine whose drives are host
 * folders, and checks what arrived. Each test lays its files down, calls ReadFileBlocks or
 * WriteFileBlocks with a block count, then looks at the area or at the host file. Areas start
 * filled with a marker byte, so bytes the transfer left alone can be told from bytes it moved. The
 * table at the end checks only the returned success flag.
 */
#include "diskmaker/block_transfer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"

namespace jubilora {
namespace {

// The period of 251 does not divide 512, so neighbouring blocks differ: byte 512 is seed + 10, not
// seed. A block taken from the wrong offset therefore fails the comparison.
std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 251);
  return bytes;
}

TEST(BlockTransfer, OneBlockIsExactlyTheFirst512Bytes) {
  test::TestMachine t;
  t.folder.Write("A/SOURCE.BIN", Pattern(2000, 'a'));
  std::vector<std::uint8_t> area(1024, 0xEE);
  // Source and area both have room for more than one block, so only the count of 1 can stop the
  // read at byte 512.
  ReadFileBlocks(t.machine, "A:SOURCE.BIN", area, 1);
  const std::string source = Pattern(2000, 'a');
  EXPECT_EQ(std::string(area.begin(), area.begin() + 512), source.substr(0, 512));
  EXPECT_EQ(area[512], 0xEE);
}

TEST(BlockTransfer, ShortSourceKeepsTheAreaTailAndWritesItToo) {
  test::TestMachine t;
  t.folder.Write("A/SOURCE.BIN", Pattern(6000, 'b'));
  t.folder.Write("A/DEST.BIN", std::string(6144, ' '));  // made at its full length first
  std::vector<std::uint8_t> area(54002, 0x5A);
  // Twelve blocks are 6144 bytes but the file has 6000: the last block brings 368 bytes and leaves
  // 144 marker bytes in the area, which the write then sends out as well.
  ReadFileBlocks(t.machine, "A:SOURCE.BIN", area, 12);
  WriteFileBlocks(t.machine, "A:DEST.BIN", area, 12);

  const std::string dest = test::ReadFileBytes(t.drive_a / "DEST.BIN");
  ASSERT_EQ(dest.size(), 6144u);
  EXPECT_EQ(dest.substr(0, 6000), Pattern(6000, 'b'));
  EXPECT_EQ(dest.substr(6000), std::string(144, '\x5A'));
}

TEST(BlockTransfer, ExistingDestinationIsOverwrittenInPlace) {
  test::TestMachine t;
  t.folder.Write("A/DEST.BIN", Pattern(3 * 512 + 100, 'c'));
  std::vector<std::uint8_t> area(2 * 512, 0x11);
  // Two blocks cover 1024 of the file's 1636 bytes; the other 612 must survive. The name has no
  // drive letter and still reaches drive A.
  WriteFileBlocks(t.machine, "DEST.BIN", area, 2);
  const std::string dest = test::ReadFileBytes(t.drive_a / "DEST.BIN");
  ASSERT_EQ(dest.size(), 3u * 512 + 100);  // neither truncated nor grown
  EXPECT_EQ(dest.substr(0, 1024), std::string(1024, '\x11'));
  EXPECT_EQ(dest.substr(1024), Pattern(3 * 512 + 100, 'c').substr(1024));
}

TEST(BlockTransfer, NeverCreatesAFileOrLeavesTheArea) {
  test::TestMachine t;
  std::vector<std::uint8_t> area(600, 0x22);
  WriteFileBlocks(t.machine, "NEW.BIN", area, 5);
  EXPECT_FALSE(std::filesystem::exists(t.drive_a / "NEW.BIN"));

  t.folder.Write("A/BIG.BIN", Pattern(5000, 'd'));
  ReadFileBlocks(t.machine, "BIG.BIN", area, 5);  // the area holds one whole block
  EXPECT_EQ(area[511], static_cast<std::uint8_t>(Pattern(5000, 'd')[511]));
  EXPECT_EQ(area[512], 0x22);
}

TEST(BlockTransfer, NamesUpToSixtyCharacters) {
  test::TestMachine t;
  // A name the buffer cannot hold moves nothing.
  std::vector<std::uint8_t> area(512, 0x33);
  ReadFileBlocks(t.machine, std::string(61, 'X'), area, 1);
  EXPECT_EQ(area[0], 0x33);
}

struct ReportCase {
  const char* what;
  bool write;
  const char* name;
  bool done;
};

class BlockTransferReport : public ::testing::TestWithParam<ReportCase> {};

// Each transfer says whether it went through: a caller must not take a block that never reached
// the diskette (or never left the file) for a good copy.
TEST_P(BlockTransferReport, SaysWhetherEveryBlockWent) {
  const ReportCase& c = GetParam();
  test::TestMachine t;
  t.folder.Write("A/GOOD.BIN", Pattern(1024, 'e'));
  // On Linux a write to /dev/full fails for lack of space, which imitates a full diskette.
  std::filesystem::create_symlink("/dev/full", t.drive_a / "FULL.BIN");
  const std::filesystem::path locked = t.folder.Write("B/GOOD.BIN", Pattern(1024, 'f'));
  // The file on drive B exists and holds both blocks, so write protection is the one thing that
  // can fail this case.
  t.machine.drives().Map('B', {.diskettes = {locked.parent_path()}, .write_protected = {0}});
  std::vector<std::uint8_t> area(1024, 0x44);
  const bool done = c.write ? WriteFileBlocks(t.machine, c.name, area, 2)
                            : ReadFileBlocks(t.machine, c.name, area, 2);
  EXPECT_EQ(done, c.done);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlockTransferReport,
    ::testing::Values(ReportCase{"read", false, "GOOD.BIN", true},
                      ReportCase{"read a missing file", false, "NONE.BIN", false},
                      ReportCase{"read a name too long", false,
                                 "A:123456789012345678901234567890"
                                 "123456789012345678901234567890",
                                 false},
                      ReportCase{"write", true, "GOOD.BIN", true},
                      ReportCase{"write a missing file", true, "NONE.BIN", false},
                      ReportCase{"write a full diskette", true, "FULL.BIN", false},
                      ReportCase{"write a write-protected diskette", true, "B:GOOD.BIN", false}),
    [](const auto& param) {
      // GoogleTest accepts only letters, digits and underscores here, so "read a missing file"
      // becomes "read_a_missing_file".
      std::string name = param.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace jubilora
