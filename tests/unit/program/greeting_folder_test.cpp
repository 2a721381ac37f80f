// Drive B without --drive-b: the greetings folder in the user's home, made only when a greeting
// disk is first made there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "machine/program_end.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

// HOME for the runs of one test, put back after.
class TestHome {
 public:
  explicit TestHome(const fs::path& home) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    setenv("HOME", home.c_str(), 1);
  }
  ~TestHome() {
    if (old_) {
      setenv("HOME", old_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

 private:
  std::optional<std::string> old_;
};

struct GreetingFolderCase {
  const char* what;
  const char* keys;       // after the details
  const char* name_file;  // what the folder's NAME.DAT holds; nullptr: no folder at all
};

class GreetingFolder : public ::testing::TestWithParam<GreetingFolderCase> {};

TEST_P(GreetingFolder, IsMadeOnlyForADiskMadeThere) {
  const GreetingFolderCase& c = GetParam();
  test::TempFolder folder;
  test::CopyProgramDisk(folder.Sub("A"));
  const fs::path home = folder.Sub("home");
  folder.Write("keys.txt",
               std::string("type ZOE\nkey Enter\ntype 7\nkey Enter\n") + c.keys + "type E\n");
  const TestHome test_home(home);
  const test::ProgramRun run = test::RunProgramBinary({"--host", "headless", "--mute", "--drive-a",
                                                       (folder.path() / "A").string(), "--keys",
                                                       (folder.path() / "keys.txt").string()});
  EXPECT_EQ(run.exit_status, kExitNormal) << c.what << ": " << run.output;
  const fs::path greetings = home / "jubilora-greetings";
  if (c.name_file == nullptr) {
    EXPECT_FALSE(fs::exists(greetings)) << c.what;
    return;
  }
  EXPECT_EQ(test::ReadFileBytes(greetings / "NAME.DAT"), c.name_file) << c.what;
  EXPECT_EQ(test::ReadFileBytes(greetings / "JB11.HSL").substr(0, 64),
            test::ReadFileBytes(folder.path() / "A" / "JB11.HSL").substr(0, 64))
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, GreetingFolder,
                         ::testing::Values(GreetingFolderCase{"drive B chosen",
                                                              "key 3\ntype y\ntype b\nkey Enter\n",
                                                              "\"ZOE\",\"7\"\r\n\x1A"},
                                           GreetingFolderCase{"no disk made", "", nullptr},
                                           GreetingFolderCase{"disk maker left at its question",
                                                              "key 3\ntype n\n", nullptr}),
                         test::ByField<&GreetingFolderCase::what>());

// --drive-b none is still a drive B with no diskette: the copy stops and nothing is made.
TEST(GreetingFolder, NoneGivenMeansNoDiskette) {
  test::TempFolder folder;
  test::CopyProgramDisk(folder.Sub("A"));
  const fs::path home = folder.Sub("home");
  // The copy stops at once with the error lines; a key brings the menu back.
  folder.Write("keys.txt",
               "type ZOE\nkey Enter\ntype 7\nkey Enter\nkey 3\ntype y\ntype b\nkey Enter\n"
               "key Enter\ntype E\n");
  const TestHome test_home(home);
  const test::ProgramRun run = test::RunProgramBinary(
      {"--host", "headless", "--mute", "--drive-a", (folder.path() / "A").string(), "--drive-b",
       "none", "--keys", (folder.path() / "keys.txt").string()});
  EXPECT_EQ(run.exit_status, kExitNormal) << run.output;
  EXPECT_FALSE(fs::exists(home / "jubilora-greetings"));
}

}  // namespace
}  // namespace jubilora
