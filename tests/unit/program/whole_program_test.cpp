// The whole program from typed keys, on a copy of the program disk: the details form, the main
// menu's choices, the show coming back to the menu, and greeting disks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/main_cycle.h"
#include "platform/host/headless_host.h"
#include "platform/program_end.h"
#include "support/screen_text.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

// A machine whose drive A holds the program disk as the build ships it, with the show traced.
struct ProgramDiskRun : test::TestProgram {
  explicit ProgramDiskRun(std::string_view keys) : TestProgram(keys) {
    test::CopyProgramDisk(drive_a);
    program.show.trace = &trace;
  }
  int Run() {
    return RunToExitStatus(machine, [&] { RunProgram(program); });
  }
  long Count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
  // Shows played: each one loads the village sheet once.
  long Shows() const { return Count("load JB03.HSL 4"); }
  std::vector<std::string> trace;
};

constexpr const char* kMenuShown = "draw 6 at 0,0 clip 0,0,0,0";

TEST(WholeProgram, DetailsThenTheShowComesBackToTheMenuAndEEnds) {
  ProgramDiskRun t("type anna\nkey Enter\ntype 7\nkey Enter\ntype 1\ntype 1\ntype E\n");
  EXPECT_EQ(t.Run(), kExitNormal);
  EXPECT_EQ(t.program.ui.Details.RecipientName, "ANNA");
  EXPECT_EQ(t.program.ui.Details.AgeUnits, 7);
  EXPECT_EQ(t.Shows(), 2);
  EXPECT_EQ(t.Count(kMenuShown), 3);
  EXPECT_TRUE(t.host.ScriptDone());
}

TEST(WholeProgram, TheFormShowsTheTypedName) {
  ProgramDiskRun t("type anna\n");
  EXPECT_THROW(t.Run(), KeyScriptUsedUp);
  EXPECT_EQ(test::ReadTextCells(t.machine.screen(), 7, 9, 4), "ANNA");
}

class EndKeyAtOnce : public ::testing::TestWithParam<const char*> {};

// The end key leaves at once: no lit-up entry, no chirp, no pause.
TEST_P(EndKeyAtOnce, EndsWithoutImageOrSound) {
  ProgramDiskRun t(std::string("key Enter\nkey Enter\ntype ") + GetParam() + "\n");
  EXPECT_EQ(t.Run(), kExitNormal);
  EXPECT_EQ(t.trace.back(), kMenuShown);
  EXPECT_TRUE(t.host.Tones().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EndKeyAtOnce, ::testing::Values("E", "e"));

TEST(WholeProgram, KeysOutsideTheMenuAreIgnored) {
  ProgramDiskRun t("key Enter\nkey Enter\ntype 05x9 \nkey F1 Escape Up\ntype E\n");
  EXPECT_EQ(t.Run(), kExitNormal);
  EXPECT_EQ(t.Count(kMenuShown), 9);
  EXPECT_EQ(t.Shows(), 0);
  EXPECT_TRUE(t.host.Tones().empty());
}

struct GreetingDiskCase {
  const char* what;
  bool quarter_page_sheet;
  const char* keys;
  long shows;
  const char* name;
};

class NameFileOnDriveA : public ::testing::TestWithParam<GreetingDiskCase> {};

// A NAME.DAT without the quarter-page sheet is a greeting disk: the show plays once for that
// name and the program ends. On the program disk the same file changes nothing.
TEST_P(NameFileOnDriveA, DecidesBetweenGreetingAndMenu) {
  const GreetingDiskCase& c = GetParam();
  ProgramDiskRun t(c.keys);
  t.folder.Write("A/NAME.DAT", "\"BELLA\",\"12\"\r\n\x1A");
  if (!c.quarter_page_sheet) std::filesystem::remove(t.drive_a / "JB12.HSL");
  EXPECT_EQ(t.Run(), kExitNormal) << c.what;
  EXPECT_EQ(t.Shows(), c.shows) << c.what;
  EXPECT_EQ(t.program.ui.Details.RecipientName, c.name) << c.what;
  EXPECT_TRUE(t.host.ScriptDone()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Disks, NameFileOnDriveA,
                         ::testing::Values(GreetingDiskCase{"greeting disk", false, "", 1, "BELLA"},
                                           GreetingDiskCase{"program disk", true,
                                                            "type BOB\nkey Enter Enter\ntype E\n",
                                                            0, "BOB"}));

// A printout through the command line's folder destination: its bytes and its page picture.
TEST(WholeProgram, QuarterPagePrintoutLandsInThePrinterFolder) {
  test::TempFolder folder;
  test::CopyProgramDisk(folder.Sub("A"));
  folder.Write("keys.txt",
               "key Enter Enter\ntype 2\ntype 121\ntype HAPPY\nkey Enter\ntype BIRTHDAY\n"
               "key Enter Enter Enter Enter\ntype E\n");
  const test::ProgramRun run = test::RunProgramBinary(
      {"--host", "headless", "--mute", "--drive-a", (folder.path() / "A").string(), "--keys",
       (folder.path() / "keys.txt").string(), "--printer",
       "folder:" + folder.Sub("printouts").string()});
  EXPECT_EQ(run.exit_status, kExitNormal) << run.output;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "printouts")) {
    names.push_back(entry.path().filename().string());
    // The readiness probe, then family 1's raster.
    if (entry.path().extension() == ".PRN") {
      EXPECT_EQ(entry.file_size(), 3u + 35460u);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PRINT001.PDF", "PRINT001.PNG", "PRINT001.PRN"}));
}

}  // namespace
}  // namespace jubilora
