/*
 * Checks option parsing at two levels: ParseCommandLine is called in-process to inspect the
 * resulting settings, and the real program is run to inspect its exit status and output. Refused
 * arguments go through both, so that the exception and what the user sees stay in step. The last
 * group runs the program headless on temporary folders and tells the ways it can end apart by exit
 * status: a normal end, a used-up key script and a bad command line.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "machine/program_end.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

TEST(CommandLine, HelpListsEveryOption) {
  const test::ProgramRun run = test::RunProgramBinary({"--help"});
  EXPECT_EQ(run.exit_status, 0);
  for (const char* option : {"--drive-a",
                             "--drive-b",
                             "--write-protect",
                             "--printer",
                             "--printer-status",
                             "--paper-out-after",
                             "--paper",
                             "--host",
                             "--keys",
                             "--screenshot",
                             "--speed",
                             "--scale",
                             "--fullscreen",
                             "--renderer",
                             "--mute",
                             "--volume",
                             "--wav",
                             "--export",
                             "--name",
                             "--age",
                             "--fps",
                             "--export-size"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, ParsesMachineSettings) {
  // Mixes the two spellings, "--option value" and "--option=value", which must be equivalent. A
  // repeated --drive-a adds a diskette instead of replacing the earlier one, and their order is
  // kept.
  const CommandLine options = ParseCommandLine(
      {"--drive-a", "one", "--drive-a=two", "--drive-b", "three", "--write-protect", "b:", "--host",
       "headless", "--speed", "50", "--printer", "none", "--scale=4", "--fullscreen", "--paper",
       "a4", "--renderer", "surface"});
  // Stops the test before the index below could go out of range.
  ASSERT_EQ(options.drive_a.size(), 2u);
  EXPECT_EQ(options.drive_a[1], "two");
  // Diskettes are held by zero-based index, so "b:" with no number gives 0.
  EXPECT_EQ(options.protect_b, std::set<std::size_t>{0});
  EXPECT_TRUE(options.protect_a.empty());
  EXPECT_EQ(options.host, CommandLine::HostKind::kHeadless);
  EXPECT_EQ(options.loop_unit, Microseconds{50});
  EXPECT_EQ(options.printer, CommandLine::PrinterKind::kNone);
  EXPECT_EQ(options.window.scale, 4);
  EXPECT_TRUE(options.window.fullscreen);
  EXPECT_EQ(options.paper, PaperSize::kA4);
  // Letter is the default, which shows that the A4 above really came from the option.
  EXPECT_EQ(ParseCommandLine({}).paper, PaperSize::kLetter);
  EXPECT_EQ(options.window.renderer, SdlRenderer::kSurface);
}

// The sets hold zero-based indexes, while the arguments count diskettes from one: "A:2" is
// expected as {1}.
struct WriteProtectCase {
  std::vector<std::string> arguments;
  std::set<std::size_t> protect_a;
  std::set<std::size_t> protect_b;
};

class WriteProtectOption : public ::testing::TestWithParam<WriteProtectCase> {};

// A drive letter alone names the drive's first diskette; DRIVE:N its Nth.
TEST_P(WriteProtectOption, NamesOneDiskette) {
  // Three diskettes in A and one in B give the numbers something to refer to; without them "A:2"
  // would be refused, as the bad command lines below show.
  std::vector<std::string> arguments = {"--drive-a", "one",   "--drive-a", "two",
                                        "--drive-a", "three", "--drive-b", "four"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const CommandLine options = ParseCommandLine(arguments);
  EXPECT_EQ(options.protect_a, GetParam().protect_a);
  EXPECT_EQ(options.protect_b, GetParam().protect_b);
}

// Letter case and a trailing colon make no difference. Repeated options add up, and their order
// does not matter: "A:3" followed by "A:1" gives {0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteProtectOption,
    ::testing::Values(WriteProtectCase{{"--write-protect", "A"}, {0}, {}},
                      WriteProtectCase{{"--write-protect", "a:"}, {0}, {}},
                      WriteProtectCase{{"--write-protect", "A:2"}, {1}, {}},
                      WriteProtectCase{
                          {"--write-protect=A:3", "--write-protect", "A:1"}, {0, 2}, {}},
                      WriteProtectCase{{"--write-protect", "B"}, {}, {0}},
                      WriteProtectCase{{"--write-protect", "b:1"}, {}, {0}}),
    test::ByField<&WriteProtectCase::arguments>());

class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, IsRefusedWithExitStatus2) {
  EXPECT_THROW(ParseCommandLine(GetParam()), CommandLineError);
  // The same arguments go to the real program, to show that the exception ends as an exit status
  // and a message carrying the program's name instead of escaping from main.
  const test::ProgramRun run = test::RunProgramBinary(GetParam());
  EXPECT_EQ(run.exit_status, kExitBadCommandLine) << run.output;
  EXPECT_NE(run.output.find("jubilora:"), std::string::npos);
}

// Some entries are well formed and refused for their context: "A:2" and "B" name diskettes that
// were not given, --name needs --export, and --export does not go with --keys. 1280x720 is not
// 4:3, but 300x225 and 328x246 are, so the ratio alone is not enough. The height 1073742784 guards
// the ratio check against overflow: times 4 it is 2^32 + 3840, which in 32 bits wraps to 3840,
// exactly 1280 * 3.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"--host"},
        std::vector<std::string>{"--host", "window"}, std::vector<std::string>{"--speed", "0"},
        std::vector<std::string>{"--speed", "12x"},
        std::vector<std::string>{"--write-protect", "C"},
        std::vector<std::string>{"--write-protect", "A:0"},
        std::vector<std::string>{"--write-protect", "A:x"},
        std::vector<std::string>{"--write-protect", "AB"},
        std::vector<std::string>{"--write-protect", "A:2"},
        std::vector<std::string>{"--write-protect", "B"},
        std::vector<std::string>{"--printer", "lpt9"}, std::vector<std::string>{"--paper", "legal"},
        std::vector<std::string>{"--volume", "101"},
        std::vector<std::string>{"--renderer", "opengl"},
        std::vector<std::string>{"--name", "ANNA"},
        std::vector<std::string>{"--export", "a.mp4", "--fps", "0"},
        std::vector<std::string>{"--export", "a.mp4", "--export-size", "1280x720"},
        std::vector<std::string>{"--export", "a.mp4", "--export-size", "300x225"},
        std::vector<std::string>{"--export", "a.mp4", "--export-size", "328x246"},
        std::vector<std::string>{"--export", "a.mp4", "--export-size", "1280x1073742784"},
        std::vector<std::string>{"--export", "a.mp4", "--keys", "k"}),
    test::ByValue());

TEST(CommandLine, ParsesExportSettings) {
  // The size is accepted as 4:3, since 640 * 3 and 480 * 4 are both 1920. The age is compared as
  // text, whereas the frame rate and the size become numbers.
  const CommandLine options =
      ParseCommandLine({"--export", "greeting.webm", "--name", "Anna", "--age=7", "--fps", "15",
                        "--export-size", "640x480"});
  EXPECT_EQ(options.export_file, "greeting.webm");
  EXPECT_EQ(options.export_name, "Anna");
  EXPECT_EQ(options.export_age, "7");
  EXPECT_EQ(options.export_fps, 15);
  EXPECT_EQ(options.export_size.width, 640);
  EXPECT_EQ(options.export_size.height, 480);
}

TEST(WholeProgram, EndKeyEndsTheProgramWithStatus0) {
  test::TempFolder folder;
  // An empty name and age in the details form, then the menu's end key.
  folder.Write("keys.txt", "key Enter\nkey Enter\ntype e\n");
  // The drive folder is left empty: with a NAME.DAT in it the program would play the greeting, as
  // in the last test, instead of asking for the details.
  folder.Sub("A");
  const test::ProgramRun run =
      test::RunProgramBinary({"--host", "headless", "--drive-a", (folder.path() / "A").string(),
                              "--keys", (folder.path() / "keys.txt").string()});
  EXPECT_EQ(run.exit_status, kExitNormal) << run.output;
}

TEST(WholeProgram, UsedUpKeyScriptEndsWithItsOwnStatus) {
  test::TempFolder folder;
  folder.Sub("A");
  // No --keys is given, so the first wait for a key finds nothing to read. The run then has to end
  // with a status of its own, instead of hanging or looking like a normal end.
  const test::ProgramRun run =
      test::RunProgramBinary({"--host", "headless", "--drive-a", (folder.path() / "A").string()});
  EXPECT_EQ(run.exit_status, kExitKeyScriptUsedUp);
  EXPECT_NE(run.output.find("key script is used up"), std::string::npos) << run.output;
}

TEST(WholeProgram, BadKeyScriptIsRefused) {
  test::TempFolder folder;
  folder.Write("keys.txt", "type ok\nkey Nowhere\n");
  const test::ProgramRun run = test::RunProgramBinary(
      {"--host", "headless", "--keys", (folder.path() / "keys.txt").string()});
  EXPECT_EQ(run.exit_status, kExitBadCommandLine);
  EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
}

TEST(WholeProgram, GreetingDiskPlaysOnceAndEnds) {
  test::TempFolder folder;
  // Two quoted fields, a carriage return and line feed, then 0x1A, the end-of-file mark of DOS
  // text files, which must not be taken for more data.
  folder.Write("A/NAME.DAT", "\"ANN\",\"7\"\r\n\x1A");
  const test::ProgramRun run =
      test::RunProgramBinary({"--host", "headless", "--drive-a", (folder.path() / "A").string()});
  // No keys are supplied, so a wait for one would have ended with kExitKeyScriptUsedUp. The normal
  // status therefore also shows that the greeting plays through without asking for input.
  EXPECT_EQ(run.exit_status, kExitNormal) << run.output;
}

}  // namespace
}  // namespace jubilora
