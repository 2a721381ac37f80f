// Whole runs of the program binary that make greeting disks, from the details form to the end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/program_end.h"
#include "program_runs.h"

namespace jubilora::test {
namespace {

constexpr std::string_view kErrorLine = "AN ERROR HAS OCCURRED DURING COPY";
constexpr std::string_view kReturnLine = "...PRESS A KEY TO RETURN TO MAIN MENU";

void ExpectText(const fs::path& shot, int row, int column, std::string_view text) {
  EXPECT_EQ(ShotText(shot, row, column, static_cast<int>(text.size())), text)
      << shot.filename() << " row " << row << " column " << column;
}

// The menu came back whole: the same picture as when it first came up.
void ExpectMenu(const ProgramRuns& runs, const std::string& shot) {
  EXPECT_TRUE(ReadFileBytes(runs.File(shot)) == ReadFileBytes(runs.File("menu.png")))
      << shot << " is not the main menu";
}

void ExpectErrorScreen(const fs::path& shot) {
  ExpectText(shot, 20, 1, kErrorLine);
  ExpectText(shot, 21, 1, kReturnLine);
}

// The run ended normally, and the terminal heard only of the greeting disks made in `made`, and,
// where the build has no greeting page template, that none of them got the page.
void ExpectNormalEnd(const ProgramRun& run, const std::vector<fs::path>& made = {}) {
  EXPECT_EQ(run.exit_status, 0) << run.output;
  const fs::path page_template = GreetingPageTemplate(JUBILORA_PROGRAM_DISK);
  std::string said;
  for (const fs::path& disk : made) {
    if (!fs::exists(page_template)) {
      said += "jubilora: no GREETING.HTM written in " + disk.string() +
              ": the greeting page template " + page_template.string() + " is not there\n";
    }
    said += "jubilora: greeting disk made in " + disk.string() + "\n";
  }
  EXPECT_EQ(run.output, said);
}

TEST(DiskRuns, DualDriveMakesTheGreetingDisk) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path b = runs.Blank("B");
  const ProgramRun run = runs.Run(std::string(kDetailsThenMenu) +
                                      "key 3\n"
                                      "wait 10s\nscreenshot @/confirm.png\n"
                                      "type y\nscreenshot @/drive.png\n"
                                      "type b\nscreenshot @/insert.png\n"
                                      "key Enter\nscreenshot @/back.png\n"
                                      "key E\n",
                                  {"--drive-a", a, "--drive-b", b});
  ExpectNormalEnd(run, {b});

  const fs::path confirm = runs.File("confirm.png");
  ExpectText(confirm, 4, 10, "Jubilora Disk Maker");
  ExpectText(confirm, 10, 5, "A formatted, blank disk is needed");
  ExpectText(confirm, 11, 5, "to create your greeting disk.");
  ExpectText(confirm, 13, 5, "Are you prepared to continue?");
  ExpectText(confirm, 15, 5, "Type Y or N - ");
  const fs::path drive = runs.File("drive.png");
  ExpectText(drive, 10, 5, "Enter drive letter of Destination");
  ExpectText(drive, 11, 5, "Disk. Type A for single drive ");
  ExpectText(drive, 12, 5, "systems or B for dual drive ");
  ExpectText(drive, 13, 5, "systems.");
  ExpectText(drive, 15, 5, "Destination Drive:  ");
  const fs::path insert = runs.File("insert.png");
  ExpectText(insert, 10, 5, "Place Destination Disk in Drive B");
  ExpectText(insert, 11, 5, "...and press a key.");
  ExpectText(insert, 13, 5, std::string(30, ' '));  // the drive question is gone
  ExpectMenu(runs, "back.png");

  ExpectCopies(b, a, kCopyList.size(), kNameDat);
  ExpectProgramDisk(a);
}

constexpr int kPrompts = 23;

// A greeting disk made in drive A alone, a screenshot at each prompt; the greeting disk is still
// in the drive when the menu comes back.
std::string SingleDriveCopy() {
  std::string script = std::string(kDetailsThenMenu) + "key 3\ntype y\ntype a\n";
  for (int prompt = 1; prompt <= kPrompts; ++prompt) {
    script += "screenshot @/prompt" + std::to_string(prompt) +
              ".png\nswap A\nkey Enter\nearly key Space\n";
  }
  return script + "screenshot @/back.png\nswap A\nkey E\n";
}

// One drive: the program disk and the blank diskette take turns in drive A, and each of the 23
// prompts asks for the one the copy needs next. A key typed while a file is copied is thrown
// away, not taken for the next prompt's key. The program disk gets nothing written.
TEST(DiskRuns, SingleDriveAsksForEachDiskInTurn) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path blank = runs.Blank("blank");
  const ProgramRun run = runs.Run(SingleDriveCopy(), {"--drive-a", a, "--drive-a", blank});
  ExpectNormalEnd(run, {blank});

  for (int prompt = 1; prompt <= kPrompts; ++prompt) {
    const fs::path shot = runs.File("prompt" + std::to_string(prompt) + ".png");
    // The rows are cleared first: the shorter line leaves nothing of the longer one.
    const std::string asked =
        prompt % 2 == 1 ? "Place Destination Disk in DRIVE A" : "Place Jubilora Disk in DRIVE A";
    ExpectText(shot, 10, 5, asked + std::string(34 - asked.size(), ' '));
    ExpectText(shot, 11, 5, "...and press a key.");
  }
  ExpectMenu(runs, "back.png");
  ExpectCopies(blank, a, kCopyList.size(), kNameDat);
  ExpectProgramDisk(a);
}

struct AnswerCase {
  const char* what;
  const char* keys;  // after menu choice 3
  // A screenshot the keys take, and the text it must show at row 15, column 5.
  const char* shot = nullptr;
  const char* shot_text = nullptr;
};

class DiskRunAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Answers that make no disk lead straight back to a working menu: no message waits for a key
// (it would take the E that ends the run), and the blank diskette stays blank.
TEST_P(DiskRunAnswers, BackToTheMenuWithNothingCopied) {
  const AnswerCase& answer = GetParam();
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path b = runs.Blank("B");
  const ProgramRun run = runs.Run(
      std::string(kDetailsThenMenu) + "key 3\n" + answer.keys + "screenshot @/back.png\nkey E\n",
      {"--drive-a", a, "--drive-b", b});
  ExpectNormalEnd(run);
  ExpectMenu(runs, "back.png");
  EXPECT_TRUE(fs::is_empty(b));
  if (answer.shot != nullptr) ExpectText(runs.File(answer.shot), 15, 5, answer.shot_text);
}

INSTANTIATE_TEST_SUITE_P(Table, DiskRunAnswers,
                         ::testing::Values(AnswerCase{"no", "type n\n"},
                                           AnswerCase{"another letter asks again",
                                                      "type q\nscreenshot @/asked.png\ntype n\n",
                                                      "asked.png", "Type Y or N - "},
                                           AnswerCase{"enter asks again",
                                                      "key Enter\nscreenshot @/asked.png\ntype n\n",
                                                      "asked.png", "Type Y or N - "},
                                           AnswerCase{"drive C", "type y\ntype c\n"},
                                           AnswerCase{"no drive letter", "type y\nkey Enter\n"}),
                         [](const auto& param) {
                           std::string name = param.param.what;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A dual-drive copy that fails: the error lines wait for a key, then the menu comes back. (The
// handler reads the keyboard empty after its key, so the menu is looked at a moment later.)
constexpr std::string_view kFailingCopy =
    "key 3\ntype y\ntype b\nkey Enter\n"
    "screenshot @/error.png\nkey Enter\nwait 1s\nscreenshot @/back.png\n";
// The next diskettes in both drives, and a copy that must go through.
constexpr std::string_view kCopyAgain = "swap A\nswap B\nkey 3\ntype y\ntype b\nkey Enter\n";

// Entries 1 to 7 are on the destination, JB07.HSL and NAME.DAT are not; no file is left open,
// so a copy from a whole program disk goes through afterwards.
TEST(DiskRunErrors, MissingSheetStopsTheCopy) {
  ProgramRuns runs;
  const fs::path broken = runs.ProgramDisk("broken", {"JB07.HSL"});
  const fs::path whole = runs.ProgramDisk("whole");
  const fs::path first = runs.Blank("first");
  const fs::path second = runs.Blank("second");
  const ProgramRun run =
      runs.Run(std::string(kDetailsThenMenu) + std::string(kFailingCopy) + std::string(kCopyAgain) +
                   "key E\n",
               {"--drive-a", broken, "--drive-a", whole, "--drive-b", first, "--drive-b", second});
  ExpectNormalEnd(run, {second});
  ExpectErrorScreen(runs.File("error.png"));
  ExpectMenu(runs, "back.png");
  ExpectCopies(first, broken, 7, std::nullopt);
  ExpectCopies(second, whole, kCopyList.size(), kNameDat);
}

// A greeting disk made again over an old one: its old NAME.DAT is cut back to the bare end mark
// and its old page removed before the first file is written, so a copy that stops part way
// leaves a diskette that plays no greeting, in the program or in a browser. Started from it, the
// program is in full mode and asks for the details, which the empty key script does not give.
TEST(DiskRunErrors, StoppedCopyOverAnOldGreetingDiskPlaysNoGreeting) {
  ProgramRuns runs;
  const fs::path broken = runs.ProgramDisk("broken", {"JB07.HSL"});
  const fs::path old = runs.ProgramDisk("old", {"JB12.HSL"});
  std::ofstream(old / "NAME.DAT", std::ios::binary) << "\"BOB\",\"9\"\r\n\x1A";
  std::ofstream(old / kGreetingPageName, std::ios::binary) << "<html>BOB,9</html>";
  const ProgramRun run =
      runs.Run(std::string(kDetailsThenMenu) + std::string(kFailingCopy) + "key E\n",
               {"--drive-a", broken, "--drive-b", old});
  ExpectNormalEnd(run);
  ExpectErrorScreen(runs.File("error.png"));
  EXPECT_EQ(ReadFileBytes(old / "NAME.DAT"), "\x1A");
  EXPECT_FALSE(fs::exists(old / kGreetingPageName));
  EXPECT_EQ(runs.Run("", {"--drive-a", old}).exit_status, kExitKeyScriptUsedUp);
}

// Nothing can be made on a write-protected diskette; afterwards the greeting still plays from
// the menu (the show runs past the screenshot a minute in) and the program ends normally.
TEST(DiskRunErrors, WriteProtectedDestination) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path b = runs.Blank("B");
  const ProgramRun run = runs.Run(std::string(kDetailsThenMenu) + std::string(kFailingCopy) +
                                      "key 1\nwait 60s\nscreenshot @/show.png\nkey E\n",
                                  {"--drive-a", a, "--drive-b", b, "--write-protect", "B"});
  ExpectNormalEnd(run);
  ExpectErrorScreen(runs.File("error.png"));
  ExpectMenu(runs, "back.png");
  EXPECT_FALSE(ReadFileBytes(runs.File("show.png")) == ReadFileBytes(runs.File("menu.png")));
  EXPECT_TRUE(fs::is_empty(b));
  ExpectProgramDisk(a);
}

// The write-protect option names one diskette: drive A alone protects only the program disk,
// so a greeting disk is still made on the second diskette; A:2 protects the second instead.
TEST(DiskRunErrors, WriteProtectNamesOneDiskette) {
  for (const std::string protect : {"A", "A:2"}) {
    SCOPED_TRACE(protect);
    ProgramRuns runs;
    const fs::path a = runs.ProgramDisk("A");
    const fs::path blank = runs.Blank("blank");
    const std::vector<std::string> arguments = {"--drive-a",       a,      "--drive-a", blank,
                                                "--write-protect", protect};
    if (protect == "A") {
      ExpectNormalEnd(runs.Run(SingleDriveCopy(), arguments), {blank});
      ExpectCopies(blank, a, kCopyList.size(), kNameDat);
    } else {
      // The first write to the second diskette fails.
      ExpectNormalEnd(runs.Run(std::string(kDetailsThenMenu) +
                                   "key 3\ntype y\ntype a\nswap A\nkey Enter\n"
                                   "screenshot @/error.png\nkey Enter\nswap A\nkey E\n",
                               arguments));
      ExpectErrorScreen(runs.File("error.png"));
      EXPECT_TRUE(fs::is_empty(blank));
    }
    ExpectProgramDisk(a);
  }
}

// A drive with no diskette in it. The copy stops with the error lines; with a diskette put in,
// the next copy goes through.
TEST(DiskRunErrors, DestinationDriveNotReady) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path b = runs.Blank("B");
  const ProgramRun run = runs.Run(std::string(kDetailsThenMenu) + std::string(kFailingCopy) +
                                      std::string(kCopyAgain) + "key E\n",
                                  {"--drive-a", a, "--drive-b", "none", "--drive-b", b});
  ExpectNormalEnd(run, {b});
  ExpectErrorScreen(runs.File("error.png"));
  ExpectMenu(runs, "back.png");
  ExpectCopies(b, a, kCopyList.size(), kNameDat);
}

// A dual-drive copy from `a` to `b` that fails: the error lines, the menu back, a normal end.
void ExpectFailingCopy(ProgramRuns& runs, const fs::path& a, const fs::path& b) {
  const ProgramRun run =
      runs.Run(std::string(kDetailsThenMenu) + std::string(kFailingCopy) + "key E\n",
               {"--drive-a", a, "--drive-b", b});
  ExpectNormalEnd(run);
  ExpectErrorScreen(runs.File("error.png"));
  ExpectMenu(runs, "back.png");
}

struct LinkedDestinationCase {
  const char* what;
  std::vector<std::pair<const char*, const char*>> links;  // name on drive B, target
  std::size_t copied;  // copy-list entries made before the copy stops
};

class LinkedDestination : public ::testing::TestWithParam<LinkedDestinationCase> {};

// Links on the destination diskette, to a file elsewhere or to nothing, are files the diskette
// cannot write: the copy stops with the error lines, and nothing outside the diskette is made or
// changed.
TEST_P(LinkedDestination, NothingOutsideTheDisketteChanges) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path b = runs.Blank("B");
  const fs::path elsewhere = runs.Blank("elsewhere");
  std::ofstream(elsewhere / "notes.txt") << "keep me";
  for (const auto& [name, target] : GetParam().links) fs::create_symlink(target, b / name);
  ExpectFailingCopy(runs, a, b);
  std::set<std::string> outside;
  for (const auto& file : fs::directory_iterator(elsewhere)) outside.insert(file.path().filename());
  EXPECT_EQ(outside, std::set<std::string>{"notes.txt"});
  EXPECT_EQ(ReadFileBytes(elsewhere / "notes.txt"), "keep me");
  for (std::size_t i = 0; i < GetParam().copied; ++i) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(b / kCopyList[i].name)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkedDestination,
    ::testing::Values(LinkedDestinationCase{"ToAFile",
                                            {{"JB01.HSL", "../elsewhere/notes.txt"},
                                             {"JB02.HSL", "../elsewhere/JB02.HSL"},
                                             {"NAME.DAT", "../elsewhere/NAME.DAT"}},
                                            1},
                      LinkedDestinationCase{"ToNothing",
                                            {{"JUBILORA.EXE", "../elsewhere/JUBILORA.EXE"},
                                             {"NAME.DAT", "../elsewhere/NAME.DAT"}},
                                            0}),
    [](const auto& c) { return std::string(c.param.what); });

class UnreadableSource : public ::testing::TestWithParam<const char*> {};

// A source sheet that is no file, a device without end or a FIFO nobody writes, is a file that
// cannot be read: the copy stops with the error lines at once.
TEST_P(UnreadableSource, StopsTheCopy) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A", {"JB04.HSL"});
  const fs::path b = runs.Blank("B");
  const fs::path sheet = a / "JB04.HSL";
  if (std::string_view(GetParam()) == "fifo") {
    ASSERT_EQ(::mkfifo(sheet.c_str(), 0644), 0);
  } else {
    fs::create_symlink(GetParam(), sheet);
  }
  ExpectFailingCopy(runs, a, b);
  ExpectCopies(b, a, 4, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableSource, ::testing::Values("/dev/urandom", "fifo"),
                         [](const auto& c) {
                           return std::string(c.param) == "fifo" ? std::string("Fifo")
                                                                 : std::string("Urandom");
                         });

// One drive, and the drive is empty when the destination is asked for: the copy stops, and the
// menu comes back although its sheet cannot be read from the empty drive.
TEST(DiskRunErrors, SingleDriveLeftEmpty) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const ProgramRun run = runs.Run(std::string(kDetailsThenMenu) +
                                      "key 3\ntype y\ntype a\nswap A\nkey Enter\n"
                                      "screenshot @/error.png\nkey Enter\n"
                                      "wait 1s\nscreenshot @/back.png\nswap A\nkey E\n",
                                  {"--drive-a", a, "--drive-a", "none"});
  ExpectNormalEnd(run);
  ExpectErrorScreen(runs.File("error.png"));
  ExpectMenu(runs, "back.png");
  ExpectProgramDisk(a);
}

// What a greeting disk shows: the screen every five seconds of the show, to its end.
std::vector<std::string> PlayGreetingDisk(ProgramRuns& runs, const fs::path& disk,
                                          const std::string& tag) {
  constexpr int kShots = 36;  // three minutes; shots after the end are taken at the end
  std::string script;
  for (int shot = 0; shot < kShots; ++shot) {
    script += "wait 5s\nscreenshot @/" + tag + std::to_string(shot) + ".png\n";
  }
  const ProgramRun run = runs.Run(script, {"--drive-a", disk});
  ExpectNormalEnd(run);  // no key is asked for: a wait would end the run with status 3
  std::vector<std::string> shots;
  for (int shot = 0; shot < kShots; ++shot) {
    shots.push_back(ReadFileBytes(runs.File(tag + std::to_string(shot) + ".png")));
  }
  return shots;
}

// A disk with the show's sheets and a NAME.DAT written by hand.
fs::path HandMadeDisk(ProgramRuns& runs, const std::string& name, std::string_view name_dat) {
  const fs::path disk = runs.ProgramDisk(name, {"JB12.HSL"});
  std::ofstream(disk / "NAME.DAT", std::ios::binary) << name_dat;
  return disk;
}

// The disk made from the typed details starts by itself, plays the show once for that recipient
// and age (the same pictures as a disk whose NAME.DAT holds them, and not those of another name
// or another age) and ends normally without writing to the disk.
TEST(GreetingDiskRuns, MadeDiskPlaysTheGreetingForItsRecipient) {
  ProgramRuns runs;
  const fs::path a = runs.ProgramDisk("A");
  const fs::path made = runs.Blank("made");
  const ProgramRun making = runs.Run(
      "type sue\nkey Enter\ntype 12\nkey Enter\n"
      "key 3\ntype y\ntype b\nkey Enter\nkey E\n",
      {"--drive-a", a, "--drive-b", made});
  ExpectNormalEnd(making, {made});
  const std::string name_dat = "\"SUE\",\"12\"\r\n\x1A";
  ExpectCopies(made, a, kCopyList.size(), name_dat);

  const std::vector<std::string> shown = PlayGreetingDisk(runs, made, "made");
  ExpectCopies(made, a, kCopyList.size(), name_dat);
  const std::vector<std::string> expected =
      PlayGreetingDisk(runs, HandMadeDisk(runs, "same", name_dat), "same");
  const std::vector<std::string> other_age =
      PlayGreetingDisk(runs, HandMadeDisk(runs, "age", "\"SUE\",\"13\"\r\n\x1A"), "age");
  const std::vector<std::string> other_name =
      PlayGreetingDisk(runs, HandMadeDisk(runs, "name", "\"SUN\",\"12\"\r\n\x1A"), "name");
  EXPECT_TRUE(shown == expected);
  EXPECT_FALSE(shown == other_age);
  EXPECT_FALSE(shown == other_name);
  // The show ends with the program, not with the last screenshot.
  EXPECT_TRUE(shown[shown.size() - 2] == shown.back());
}

}  // namespace
}  // namespace jubilora::test
