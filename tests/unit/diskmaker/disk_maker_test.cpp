/*
 * Runs MakeGreetingDisk inside the test process, with scripted keys as the user and host folders
 * as diskettes. DiskMakerProgram prepares the drives, the screen and the recipient; the script
 * must then answer the questions in the order they are asked. The tests compare the files on the
 * destination, the text left on the screen and, mostly, whether the script was used up, which
 * shows that the copy asked for as many keys as expected.
 */
#include "diskmaker/disk_maker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "diskmaker/copy_list.h"
#include "support/case_names.h"
#include "support/screen_text.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

// Every count of the copy list is the shipped file's size in whole blocks, and fits the
// PictureBuffer's 105 blocks.
TEST(CopyList, CountsMatchTheShippedFiles) {
  for (const CopyEntry& entry : kCopyList) {
    const fs::path file = fs::path(JUBILORA_PROGRAM_DISK) / entry.name;
    ASSERT_TRUE(fs::exists(file)) << file;
    // Rounds up to whole blocks: 512 bytes give 1, 513 give 2.
    const auto blocks = static_cast<int>((fs::file_size(file) + 511) / 512);
    EXPECT_EQ(entry.blocks, blocks) << entry.name;
    EXPECT_LE(entry.blocks, 105) << entry.name;
  }
}

// A program whose drive A holds a copy of the program disk and drive B a blank diskette.
struct DiskMakerProgram : test::TestProgram {
  // The base is built first, so drive_a already exists when the program disk is copied into it.
  // The tests call MakeGreetingDisk directly, so the graphics mode and the details it needs are
  // set here.
  explicit DiskMakerProgram(std::string_view script) : test::TestProgram(script) {
    test::CopyProgramDisk(drive_a);
    drive_b = folder.Sub("B");
    machine.drives().Map('B', {.diskettes = {drive_b}});
    machine.screen().SetScreenMode(Screen::kGraphicsMode, 1);
    program.details.RecipientName = "ANN";
    program.details.AgeText = "7";
  }
  fs::path drive_b;
};

TEST(MakeGreetingDisk, DualDriveCopiesEveryFileAndNameDat) {
  // The keys confirm the copy, name drive B as the destination and answer the prompt to insert the
  // diskette.
  DiskMakerProgram t("type y\ntype b\nkey Enter\n");
  MakeGreetingDisk(t.program.show, t.program.fields);
  for (const CopyEntry& entry : kCopyList) {
    const std::string source = test::ReadFileBytes(t.drive_a / entry.name);
    const std::string copied = test::ReadFileBytes(t.drive_b / entry.name);
    // Copies are written in whole blocks, so one can be up to 511 bytes longer than its source;
    // only the source's length is compared below.
    ASSERT_EQ(copied.size(), static_cast<std::size_t>(entry.blocks) * 512) << entry.name;
    EXPECT_EQ(copied.substr(0, source.size()), source) << entry.name;
  }
  // Start-up takes a disk for a greeting disk when it has details in NAME.DAT and no JB12.HSL, so
  // copying this sheet would make the disk start in full mode.
  EXPECT_FALSE(fs::exists(t.drive_b / "JB12.HSL"));
  EXPECT_EQ(test::ReadFileBytes(t.drive_b / "NAME.DAT"), "\"ANN\",\"7\"\r\n\x1A");
  EXPECT_EQ(test::ReadTextCells(t.machine.screen(), 10, 15, 11), "Please wait");
  EXPECT_TRUE(t.host.ScriptDone());
}

struct AnswerCase {
  const char* what;
  const char* script;
};

class DiskMakerAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DiskMakerAnswers, ReturnToTheMenuWithoutCopying) {
  DiskMakerProgram t(GetParam().script);
  MakeGreetingDisk(t.program.show, t.program.fields);
  EXPECT_TRUE(fs::is_empty(t.drive_b)) << GetParam().what;
  // Keys left over would mean a question was skipped: after "q" and Enter, the "n" is used only if
  // both were asked again.
  EXPECT_TRUE(t.host.ScriptDone()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DiskMakerAnswers,
    ::testing::Values(AnswerCase{"no", "type n\n"},
                      AnswerCase{"other letters ask again", "type q\nkey Enter\ntype n\n"},
                      AnswerCase{"a drive other than A or B", "type y\ntype c\n"},
                      AnswerCase{"no drive letter", "type y\nkey Enter\n"}),
    test::ByField<&AnswerCase::what>());

TEST(MakeGreetingDisk, MissingSheetStopsTheCopyWithTheErrorLines) {
  // The second Enter answers the error message, which waits for a key before returning.
  DiskMakerProgram t("type y\ntype b\nkey Enter\nkey Enter\n");
  fs::remove(t.drive_a / "JB07.HSL");
  MakeGreetingDisk(t.program.show, t.program.fields);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(fs::exists(t.drive_b / kCopyList[i].name)) << i;
  EXPECT_FALSE(fs::exists(t.drive_b / "JB07.HSL"));
  // Without NAME.DAT, a diskette that holds only part of the sheets cannot start as a greeting
  // disk.
  EXPECT_FALSE(fs::exists(t.drive_b / "NAME.DAT"));
  EXPECT_EQ(test::ReadTextCells(t.machine.screen(), 20, 1, 33),
            "AN ERROR HAS OCCURRED DURING COPY");
  EXPECT_FALSE(t.machine.files().IsOpen(1));
  EXPECT_TRUE(t.host.ScriptDone());
}

TEST(MakeGreetingDisk, WriteProtectedDestinationStopsAtTheFirstWrite) {
  DiskMakerProgram t("type y\ntype b\nkey Enter\nkey Enter\n");
  t.machine.drives().SetWriteProtected('B', true);
  MakeGreetingDisk(t.program.show, t.program.fields);
  EXPECT_TRUE(fs::is_empty(t.drive_b));
  EXPECT_EQ(test::ReadTextCells(t.machine.screen(), 21, 1, 37),
            "...PRESS A KEY TO RETURN TO MAIN MENU");
  EXPECT_FALSE(t.machine.files().IsOpen(1));
}

TEST(MakeGreetingDisk, SingleDriveAsksTwentyThreeTimes) {
  std::string script = "type y\ntype a\n";
  // Each prompt changes the diskette, then the key is pressed.
  for (int prompt = 0; prompt < 23; ++prompt) script += "swap A\nkey Enter\n";
  DiskMakerProgram t(script);
  const fs::path blank = t.folder.Sub("blank");
  // The program disk is in the drive first, and each swap changes to the other diskette, so the
  // odd prompts find the blank one.
  t.machine.drives().Map('A', {.diskettes = {t.drive_a, blank}});
  MakeGreetingDisk(t.program.show, t.program.fields);
  EXPECT_TRUE(t.host.ScriptDone());
  for (const CopyEntry& entry : kCopyList)
    EXPECT_TRUE(fs::exists(blank / entry.name)) << entry.name;
  EXPECT_EQ(test::ReadFileBytes(blank / "NAME.DAT"), "\"ANN\",\"7\"\r\n\x1A");
}

struct FullCase {
  const char* what;
  const char* full_file;  // the file whose writing finds the diskette full
  // Also the index of the entry that fails: with 2, entries 0 and 1 are complete and entry 2 hits
  // the full diskette. With 12, the whole list is copied and NAME.DAT fails.
  std::size_t entries_copied;
};

class DiskMakerFullDiskette : public ::testing::TestWithParam<FullCase> {};

// A diskette that fills up stops the copy with the error lines, wherever the failing write is;
// the channel is closed again, so the next copy, onto another diskette, goes through.
TEST_P(DiskMakerFullDiskette, StopsTheCopyAndTheNextCopyWorks) {
  const FullCase& c = GetParam();
  // The first four keys serve the failing copy, the last of them dismissing its error. The swap
  // then puts in the second diskette for the three keys of the next copy.
  DiskMakerProgram t(
      "type y\ntype b\nkey Enter\nkey Enter\n"
      "swap B\ntype y\ntype b\nkey Enter\n");
  const fs::path second = t.folder.Sub("second");
  t.machine.drives().Map('B', {.diskettes = {t.drive_b, second}});
  fs::create_symlink("/dev/full", t.drive_b / c.full_file);

  MakeGreetingDisk(t.program.show, t.program.fields);
  EXPECT_EQ(test::ReadTextCells(t.machine.screen(), 20, 1, 33),
            "AN ERROR HAS OCCURRED DURING COPY");
  EXPECT_FALSE(t.machine.files().IsOpen(1));
  for (std::size_t i = 0; i < c.entries_copied; ++i) {
    const std::string copied = test::ReadFileBytes(t.drive_b / kCopyList[i].name);
    EXPECT_EQ(copied.size(), static_cast<std::size_t>(kCopyList[i].blocks) * 512);
  }
  // Starts one past the failing entry, because that name exists on the diskette as the link
  // itself. With 12 entries copied, the loop has nothing to check.
  for (std::size_t i = c.entries_copied + 1; i < kCopyList.size(); ++i) {
    EXPECT_FALSE(fs::exists(t.drive_b / kCopyList[i].name)) << kCopyList[i].name;
  }

  MakeGreetingDisk(t.program.show, t.program.fields);
  EXPECT_TRUE(t.host.ScriptDone());
  EXPECT_EQ(test::ReadFileBytes(second / "NAME.DAT"), "\"ANN\",\"7\"\r\n\x1A");
}

INSTANTIATE_TEST_SUITE_P(Table, DiskMakerFullDiskette,
                         ::testing::Values(FullCase{"making_a_sheet", "JB02.HSL", 2},
                                           // A NAME.DAT that is a link is not followed: every
                                           // sheet is copied, then writing it fails.
                                           FullCase{"NAME_DAT_behind_a_link", "NAME.DAT", 12}),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace jubilora
