// The printer folder: what is kept of each printout, under which name, and what the user hears.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <set>
#include <string>

#include "adapters/folder_printer.h"
#include "machine/device_error.h"
#include "machine/printer.h"
#include "support/device_errors.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;
using test::ErrorOf;

// A page with one dot on it, then the page thrown out.
const std::string kOnePage = std::string("\x1B\x4B\x01\x00\x80", 5) + "\x0C";

// A port to a simulated printer with the printer folder behind it, keeping what it announces.
struct FolderRun {
  explicit FolderRun(fs::path folder_path) : folder(std::move(folder_path)) {
    auto behind = std::make_unique<FolderPrinter>(
        folder, PaperSize::kLetter,
        [this](const Announcement& said) { announced.push_back(said); });
    auto simulated = std::make_unique<SimulatedPrinter>(std::move(behind));
    printer = simulated.get();
    port = std::make_unique<PrinterPort>(std::move(simulated));
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder;
  SimulatedPrinter* printer = nullptr;
  std::unique_ptr<PrinterPort> port;
  std::vector<Announcement> announced;
};

TEST(FolderPrinter, ACompletePrintoutIsAnnouncedTheDocumentFirst) {
  test::TempFolder temp;
  FolderRun run(temp.path());
  run.port->Write(kOnePage);
  run.port->EndPrintout();
  EXPECT_EQ(run.Files(), (std::set<std::string>{"PRINT001.PDF", "PRINT001.PNG", "PRINT001.PRN"}));
  ASSERT_EQ(run.announced.size(), 1u);
  const std::string where = temp.path().string();
  EXPECT_EQ(
      run.announced[0].lines,
      std::vector<std::string>{"printed PRINT001.PDF, PRINT001.PNG, PRINT001.PRN in " + where});
  EXPECT_EQ(run.announced[0].status, "Printed: PRINT001.PDF in " + where);
  EXPECT_FALSE(run.announced[0].trouble);
  // What a desktop notice offers to open.
  EXPECT_EQ(run.announced[0].headline, "Printed PRINT001.PDF");
  EXPECT_EQ(run.announced[0].to_open, temp.path() / "PRINT001.PDF");
}

// What reached the printer before it stopped is kept under a name that says so; the next
// printout takes the next number.
TEST(FolderPrinter, APrintoutThatStoppedIsKeptAsStopped) {
  test::TempFolder temp;
  FolderRun run(temp.path());
  run.printer->RunOutOfPaperAfter(kOnePage.size() - 1);  // the form feed finds no paper
  EXPECT_EQ(ErrorOf([&] { run.port->Write(kOnePage); }), kOutOfPaper);
  EXPECT_NO_THROW(run.port->EndPrintout());
  EXPECT_EQ(test::ReadFileBytes(temp.path() / "PRINT001-stopped.PRN"),
            kOnePage.substr(0, kOnePage.size() - 1));
  EXPECT_EQ(run.Files(), (std::set<std::string>{"PRINT001-stopped.PDF", "PRINT001-stopped.PNG",
                                                "PRINT001-stopped.PRN"}));
  ASSERT_EQ(run.announced.size(), 1u);
  EXPECT_TRUE(run.announced[0].trouble);
  EXPECT_EQ(run.announced[0].lines,
            std::vector<std::string>{
                "the printout stopped (Out of Paper); what reached the printer is in "
                "PRINT001-stopped.PDF, PRINT001-stopped.PNG, PRINT001-stopped.PRN in " +
                temp.path().string()});

  run.printer->SetState(SimulatedPrinter::State::kReady);
  run.printer->RunOutOfPaperAfter(1000);
  run.port->Write(kOnePage);
  run.port->EndPrintout();
  EXPECT_TRUE(run.Files().contains("PRINT002.PRN"));
}

TEST(FolderPrinter, APrintoutStoppedBeforeItsFirstByteLeavesNothing) {
  test::TempFolder temp;
  FolderRun run(temp.path());
  run.printer->SetState(SimulatedPrinter::State::kOffLine);
  EXPECT_EQ(ErrorOf([&] { run.port->Write(kOnePage); }), kDeviceTimeout);
  run.port->EndPrintout();
  EXPECT_TRUE(run.Files().empty());
  EXPECT_TRUE(run.announced.empty());
}

// A link where a printout's file would go is passed over as a taken number: nothing is written
// where it points.
TEST(FolderPrinter, ALinkInTheFolderIsNeverFollowed) {
  test::TempFolder temp;
  const fs::path folder = temp.Sub("printouts");
  const fs::path outside = temp.path() / "outside.prn";
  fs::create_symlink(outside, folder / "PRINT001.PRN");
  fs::create_symlink(outside, folder / "PRINT002.PDF");
  FolderRun run(folder);
  run.port->Write(kOnePage);
  run.port->EndPrintout();
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "PRINT003.PRN")));
}

// A folder that can be written but not listed gives no hint of the numbers taken: each printout
// claims its number by making its files, so the second never lands on the first. Run as a user
// the folder's permissions hold for (nobody, when the tests run as root).
TEST(FolderPrinterDeathTest, AFolderThatCannotBeListedKeepsEveryPrintout) {
  test::TempFolder temp;
  const fs::path folder = temp.Sub("printouts");
  constexpr uid_t kNobody = 65534;
  if (::getuid() == 0) {
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) GTEST_SKIP() << "cannot give it away";
    fs::permissions(temp.path(), fs::perms::others_exec, fs::perm_options::add);
  }
  fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
  EXPECT_EXIT(
      {
        if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
        FolderRun run(folder);
        for (const char* text : {"ONE", "TWO"}) {
          run.port->Write(text);
          run.port->EndPrintout();
        }
        std::_Exit(run.announced.size() == 2 && !run.announced[1].trouble ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(test::ReadFileBytes(folder / "PRINT001.PRN"), "ONE");
  EXPECT_EQ(test::ReadFileBytes(folder / "PRINT002.PRN"), "TWO");
}

// The machine's end stops a printout under way.
TEST(FolderPrinter, APrintoutCutOffByTheProgramsEndIsKeptAsStopped) {
  test::TempFolder temp;
  MachineOptions options;
  std::vector<Announcement> announced;
  options.printer =
      std::make_unique<FolderPrinter>(temp.path(), PaperSize::kLetter,
                                      [&](const Announcement& said) { announced.push_back(said); });
  test::TestMachine t("", std::move(options));
  t.machine.files().OpenPrinter(1);
  t.machine.files().Print(1, "HALF", false);
  t.machine.Shutdown();
  EXPECT_EQ(test::ReadFileBytes(temp.path() / "PRINT001-stopped.PRN"), "HALF");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_NE(announced[0].lines[0].find("(the program ended)"), std::string::npos);
}

struct UnwritableCase {
  const char* name;
  bool stopped;
};

class UnwritableFolder : public ::testing::TestWithParam<UnwritableCase> {};

// A folder that cannot be made: said once with the reason, nothing kept. A complete printout
// raises the error for the program to show; a stopped one has raised its own already.
TEST_P(UnwritableFolder, IsSaidOnceAndKeepsNothing) {
  test::TempFolder temp;
  const fs::path not_a_folder = temp.Write("file", "x");
  FolderRun run(not_a_folder / "printouts");
  if (GetParam().stopped) run.printer->RunOutOfPaperAfter(2);
  const int raised = ErrorOf([&] { run.port->Write(kOnePage); });
  const int at_end = ErrorOf([&] { run.port->EndPrintout(); });
  EXPECT_EQ(raised, GetParam().stopped ? kOutOfPaper : 0);
  EXPECT_EQ(at_end, GetParam().stopped ? 0 : kDeviceIoError);
  ASSERT_EQ(run.announced.size(), 1u);
  EXPECT_TRUE(run.announced[0].trouble);
  ASSERT_EQ(run.announced[0].lines.size(), 1u);
  EXPECT_EQ(run.announced[0].lines[0], "the printout could not be kept in " +
                                           (not_a_folder / "printouts").string() +
                                           ": cannot make the folder: Not a directory");
  EXPECT_TRUE(fs::is_regular_file(not_a_folder));
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableFolder,
                         ::testing::Values(UnwritableCase{"Complete", false},
                                           UnwritableCase{"Stopped", true}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace jubilora
