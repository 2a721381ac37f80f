// The files the machine writes by path (screenshots, page pictures, documents, recordings) stay
// where they are named: a link under the name is refused, dangling or not, and a file with a second
// name (a hard link) is replaced under this name, never written into.
#include "adapters/regular_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "adapters/page_pdf.h"
#include "adapters/png_image.h"
#include "adapters/posix_folder_store.h"
#include "adapters/wav_file.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

struct WriterCase {
  const char* name;
  std::function<bool(const fs::path&)> write;
};

class WritersRefuseLinks : public ::testing::TestWithParam<WriterCase> {};
void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(WritersRefuseLinks, NothingIsWrittenWhereALinkPoints) {
  test::TempFolder temp;
  const fs::path kept = temp.Write("outside/kept.bin", "keep me");
  const fs::path nothing = temp.path() / "outside" / "new.bin";
  fs::create_symlink(kept, temp.path() / "to_file");
  fs::create_symlink(nothing, temp.path() / "to_nothing");
  EXPECT_FALSE(GetParam().write(temp.path() / "to_file"));
  EXPECT_FALSE(GetParam().write(temp.path() / "to_nothing"));
  EXPECT_EQ(test::ReadFileBytes(kept), "keep me");
  EXPECT_FALSE(fs::exists(nothing));
  EXPECT_TRUE(GetParam().write(temp.path() / "plain"));  // the same writer works on a plain name
}

class WritersOfLinkedFiles : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WritersOfLinkedFiles, LeaveTheOtherNameAsItWas) {
  test::TempFolder temp;
  const fs::path victim = temp.Write("elsewhere/victim.txt", "the victim's own words");
  const fs::path named = temp.path() / "out";
  fs::create_hard_link(victim, named);
  ASSERT_TRUE(GetParam().write(named));
  EXPECT_EQ(test::ReadFileBytes(victim), "the victim's own words");
  EXPECT_NE(test::ReadFileBytes(named), "the victim's own words");
  EXPECT_EQ(fs::hard_link_count(named), 1U);
}

const std::vector<std::uint32_t> kPixel = {0xFFFFFF};

const auto kWriters = ::testing::Values(
    WriterCase{"Png", [](const fs::path& at) { return WriteRgbPng(at, 1, 1, kPixel); }},
    WriterCase{"Pdf",
               [](const fs::path& at) {
                 return WritePagesPdf(at, std::vector<PagePicture>{RenderPage({})});
               }},
    WriterCase{"Wav", [](const fs::path& at) {
                 return WriteToneWav(at, {}, Microseconds{1000}, 0.5) == WavResult::kWritten;
               }});
const auto kWriterName = [](const auto& c) { return std::string(c.param.name); };

INSTANTIATE_TEST_SUITE_P(Table, WritersRefuseLinks, kWriters, kWriterName);
INSTANTIATE_TEST_SUITE_P(Table, WritersOfLinkedFiles, kWriters, kWriterName);

// The diskettes' files: NAME.DAT linked to a file elsewhere is made anew, emptied or written in,
// and the file elsewhere keeps what it holds. A file written in keeps its bytes beyond the write.
struct LinkedAccessCase {
  const char* name;
  FolderStore::Access access;
  const char* after;  // what the diskette's file holds after "AB" is written at its start
};

class DisketteFileLinkedElsewhere : public ::testing::TestWithParam<LinkedAccessCase> {};
void PrintTo(const LinkedAccessCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(DisketteFileLinkedElsewhere, IsWrittenAsAFileOfItsOwn) {
  test::TempFolder temp;
  const fs::path victim = temp.Write("elsewhere/victim.txt", "VICTIM");
  const fs::path name_file = temp.Sub("B") / "NAME.DAT";
  fs::create_hard_link(victim, name_file);
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  PosixFolderStore store;
  FolderStore::Opened opened = store.Open(name_file, GetParam().access);
  ASSERT_TRUE(opened.file) << opened.error;
  const std::vector<std::uint8_t> written = {'A', 'B'};
  EXPECT_EQ(opened.file->Write(written).error, 0);
  EXPECT_EQ(opened.file->Close(), 0);
  EXPECT_EQ(test::ReadFileBytes(victim), "VICTIM");
  EXPECT_EQ(test::ReadFileBytes(name_file), GetParam().after);
  // The copy keeps the file's permissions.
  EXPECT_EQ(fs::status(name_file).permissions(), fs::status(victim).permissions());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisketteFileLinkedElsewhere,
    ::testing::Values(LinkedAccessCase{"Create", FolderStore::Access::kCreate, "AB"},
                      LinkedAccessCase{"Write", FolderStore::Access::kWrite, "ABCTIM"},
                      LinkedAccessCase{"ReadWriteCreate", FolderStore::Access::kReadWriteCreate,
                                       "ABCTIM"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace jubilora
