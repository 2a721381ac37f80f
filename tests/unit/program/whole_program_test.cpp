// The whole program from typed keys, on a copy of the program disk: the details form, the main
// menu's choices, the show coming back to the menu, and greeting disks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "adapters/folder_printer.h"
#include "core/main_cycle.h"
#include "hosts/headless/headless_host.h"
#include "machine/announcement.h"
#include "machine/printer.h"
#include "machine/program_end.h"
#include "support/case_names.h"
#include "support/scene_trace.h"
#include "support/screen_text.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

// A machine whose drive A holds the program disk as the build ships it, with the show traced.
struct ProgramDiskRun : test::TestProgram {
  explicit ProgramDiskRun(std::string_view keys, MachineOptions options = {})
      : TestProgram(keys, std::move(options)) {
    test::CopyProgramDisk(drive_a);
    program.show.observer = &tracer;
  }
  int Run() {
    return RunToExitStatus(machine, [&] { RunProgram(program); });
  }
  long Count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
  // Shows played: each one loads the village sheet once.
  long Shows() const { return Count("load JB03.HSL 4"); }
  std::vector<std::string> trace;
  test::SceneTrace tracer{trace};
};

constexpr const char* kMenuShown = "draw 6 at 0,0 clip 0,0,0,0";

TEST(WholeProgram, DetailsThenTheShowComesBackToTheMenuAndEEnds) {
  ProgramDiskRun t("type anna\nkey Enter\ntype 7\nkey Enter\ntype 1\ntype 1\ntype E\n");
  EXPECT_EQ(t.Run(), kExitNormal);
  EXPECT_EQ(t.program.details.RecipientName, "ANNA");
  EXPECT_EQ(t.program.details.AgeUnits, 7);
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

INSTANTIATE_TEST_SUITE_P(Keys, EndKeyAtOnce, ::testing::Values("E", "e"), test::ByValue());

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
  EXPECT_EQ(t.program.details.RecipientName, c.name) << c.what;
  EXPECT_TRUE(t.host.ScriptDone()) << c.what;
}

// What is no file under NAME.DAT's name is a name file that cannot be read: at once, without
// filling the memory, the details form comes up as on a disk without one.
class NotANameFile : public ::testing::TestWithParam<const char*> {};

TEST_P(NotANameFile, TheDetailsFormComesUp) {
  ProgramDiskRun t("type BOB\nkey Enter Enter\ntype E\n");
  const std::filesystem::path name_file = t.drive_a / "NAME.DAT";
  if (std::string_view(GetParam()) == "fifo") {
    ASSERT_EQ(::mkfifo(name_file.c_str(), 0644), 0);
  } else {
    std::filesystem::create_symlink(GetParam(), name_file);
  }
  EXPECT_EQ(t.Run(), kExitNormal);
  EXPECT_EQ(t.program.details.RecipientName, "BOB");
  EXPECT_TRUE(t.host.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(Table, NotANameFile,
                         ::testing::Values("/dev/zero", "/dev/urandom", "fifo"), [](const auto& c) {
                           return std::string(c.param) == "fifo" ? std::string("Fifo")
                                                                 : std::string(c.param + 5);
                         });

INSTANTIATE_TEST_SUITE_P(Disks, NameFileOnDriveA,
                         ::testing::Values(GreetingDiskCase{"greeting disk", false, "", 1, "BELLA"},
                                           GreetingDiskCase{"program disk", true,
                                                            "type BOB\nkey Enter Enter\ntype E\n",
                                                            0, "BOB"}),
                         test::ByField<&GreetingDiskCase::what>());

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
  // The terminal says where the printout went.
  EXPECT_EQ(run.output, "jubilora: printed PRINT001.PDF, PRINT001.PNG, PRINT001.PRN in " +
                            (folder.path() / "printouts").string() + "\n");
}

// A quarter page through a printer that can be made to fail, a screenshot of the menu first and
// of the screen after the printout.
constexpr const char* kQuarterPageAndBack =
    "key Enter Enter\nscreenshot @/menu.png\ntype 2\ntype 121\ntype HAPPY\nkey Enter\n"
    "type BIRTHDAY\nkey Enter Enter Enter Enter\nwait 10s\nscreenshot @/back.png\ntype E\n";

struct PrinterFolderCase {
  const char* what;
  bool folder_can_be_made;
  const char* paper_out_after;  // nullptr: paper enough
  std::vector<std::string> kept;
  const char* said;  // the terminal's line, up to the folder's name
};

class PrinterFolderRuns : public ::testing::TestWithParam<PrinterFolderCase> {};
void PrintTo(const PrinterFolderCase& c, std::ostream* os) {
  *os << c.what;
}

// Whatever becomes of the printout, the menu comes back, the run ends normally, and the
// terminal says what was kept where; a printout cut short never keeps a printout's plain name.
TEST_P(PrinterFolderRuns, TheMenuComesBackAndTheTerminalSaysWhatWasKept) {
  const PrinterFolderCase& c = GetParam();
  test::TempFolder folder;
  test::CopyProgramDisk(folder.Sub("A"));
  std::string keys = kQuarterPageAndBack;
  for (std::size_t at = keys.find("@/"); at != std::string::npos; at = keys.find("@/", at)) {
    keys.replace(at, 2, folder.path().string() + "/");
  }
  folder.Write("keys.txt", keys);
  const std::filesystem::path printouts =
      c.folder_can_be_made ? folder.path() / "printouts" : folder.Write("file", "") / "printouts";
  std::vector<std::string> arguments = {"--host",
                                        "headless",
                                        "--mute",
                                        "--drive-a",
                                        (folder.path() / "A").string(),
                                        "--keys",
                                        (folder.path() / "keys.txt").string(),
                                        "--printer",
                                        "folder:" + printouts.string()};
  if (c.paper_out_after != nullptr) {
    arguments.insert(arguments.end(), {"--paper-out-after", c.paper_out_after});
  }
  const test::ProgramRun run = test::RunProgramBinary(arguments);
  EXPECT_EQ(run.exit_status, kExitNormal) << run.output;
  EXPECT_EQ(test::ReadFileBytes(folder.path() / "back.png"),
            test::ReadFileBytes(folder.path() / "menu.png"))
      << "the main menu did not come back";
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(printouts, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, c.kept);
  EXPECT_TRUE(run.output.starts_with(std::string("jubilora: ") + c.said + printouts.string()))
      << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrinterFolderRuns,
    ::testing::Values(
        PrinterFolderCase{"paper out in the middle of the page",
                          true,
                          "20000",
                          {"PRINT001-stopped.PDF", "PRINT001-stopped.PNG", "PRINT001-stopped.PRN"},
                          "the printout stopped (Out of Paper); what reached the printer is in "
                          "PRINT001-stopped.PDF, PRINT001-stopped.PNG, PRINT001-stopped.PRN in "},
        PrinterFolderCase{"a folder that cannot be made",
                          false,
                          nullptr,
                          {},
                          "the printout could not be kept in "},
        PrinterFolderCase{"paper out and a folder that cannot be made",
                          false,
                          "100",
                          {},
                          "the printout could not be kept in "}),
    [](const auto& c) {
      std::string name = c.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The window's title hears of each printout and each greeting disk made.
TEST(WholeProgram, PrintoutsAndGreetingDisksAreShownAsStatus) {
  test::TempFolder printouts;
  test::TempFolder destination;
  MachineOptions options;
  HeadlessHost* host = nullptr;
  options.printer =
      std::make_unique<FolderPrinter>(printouts.path(), PaperSize::kLetter,
                                      [&host](const Announcement& said) { Announce(*host, said); });
  ProgramDiskRun t(
      "key Enter Enter\ntype 2\ntype 121\ntype HAPPY\nkey Enter\ntype BIRTHDAY\n"
      "key Enter Enter Enter Enter\nkey 3\ntype y\ntype b\nkey Enter\ntype E\n",
      std::move(options));
  host = &t.host;
  t.machine.drives().Map('B', {.diskettes = {destination.path()}});
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(t.Run(), kExitNormal);
  const std::string said = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.host.Statuses(),
            (std::vector<std::string>{"Printed: PRINT001.PDF in " + printouts.path().string(),
                                      "Greeting disk made in " + destination.path().string()}));
  EXPECT_EQ(said, "jubilora: printed PRINT001.PDF, PRINT001.PNG, PRINT001.PRN in " +
                      printouts.path().string() + "\njubilora: greeting disk made in " +
                      destination.path().string() + "\n");
}

}  // namespace
}  // namespace jubilora
