// Where the program finds the program disk that stands in drive A: beside itself in the build
// folder, or in share/jubilora/disk of the prefix it is installed under.
#include "app/program_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "machine/program_end.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

struct DiskCase {
  const char* name;
  std::vector<std::string> folders;  // made under the test's folder
  const char* program;
  const char* found;
  friend void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramDiskLookup : public ::testing::TestWithParam<DiskCase> {};

TEST_P(ProgramDiskLookup, FindsTheDiskOfItsLayout) {
  test::TempFolder folder;
  for (const std::string& made : GetParam().folders) folder.Sub(made);
  EXPECT_EQ(ProgramDiskBeside(folder.path() / GetParam().program),
            folder.path() / GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramDiskLookup,
    ::testing::Values(
        DiskCase{"BuildFolder", {"build/disk"}, "build/jubilora", "build/disk"},
        DiskCase{"Installed",
                 {"usr/bin", "usr/share/jubilora/disk"},
                 "usr/bin/jubilora",
                 "usr/share/jubilora/disk"},
        DiskCase{"BuildFolderBeforeInstalled",
                 {"usr/bin/disk", "usr/share/jubilora/disk"},
                 "usr/bin/jubilora",
                 "usr/bin/disk"},
        DiskCase{"NoneNamesTheBuildFolders", {"usr/bin"}, "usr/bin/jubilora", "usr/bin/disk"}),
    [](const auto& named) { return std::string(named.param.name); });

// The program copied into an installed layout finds its disk there: its main menu is the one it
// shows with the program disk named on the command line.
TEST(ProgramDisk, InstalledProgramPlaysFromItsSharedDisk) {
  test::TempFolder folder;
  const fs::path program = folder.Sub("prefix/bin") / "jubilora";
  fs::copy_file(JUBILORA_PROGRAM, program);
  test::CopyProgramDisk(folder.Sub("prefix/share/jubilora/disk"));
  const auto menu_of = [&](const fs::path& binary, const std::string& shot,
                           std::vector<std::string> arguments) {
    const fs::path keys =
        folder.Write(shot + ".keys", "type ANN\nkey Enter\ntype 7\nkey Enter\nscreenshot " +
                                         (folder.path() / shot).string() + "\nkey E\n");
    arguments.insert(arguments.end(), {"--host", "headless", "--mute", "--keys", keys.string()});
    const test::ProgramRun run = test::RunProgramFile(binary, arguments);
    EXPECT_EQ(run.exit_status, kExitNormal) << run.output;
    return test::ReadFileBytes(folder.path() / shot);
  };
  const std::string installed = menu_of(program, "installed.png", {});
  EXPECT_FALSE(installed.empty());
  EXPECT_TRUE(installed ==
              menu_of(JUBILORA_PROGRAM, "named.png", {"--drive-a", JUBILORA_PROGRAM_DISK}));
}

}  // namespace
}  // namespace jubilora
