// What a user can get wrong in setting up a run is said before the first picture: the run never
// starts (its key script's first screenshot is never taken), the status says why, and the files
// the run would have written at its end are as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hosts/shared/key_script.h"
#include "machine/program_end.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

// The message is a piece of the expected output, not the whole of it, so paths that change from
// run to run can be left out.
struct SetUpCase {
  const char* what;
  std::vector<std::string> arguments;  // "@/" stands for the test's folder
  const char* message;
};

class SetUpMistake : public ::testing::TestWithParam<SetUpCase> {};

// Each case runs the real program in a fresh folder that holds good and bad targets side by side,
// with the case's arguments put after a working headless set.
TEST_P(SetUpMistake, IsRefusedBeforeTheRunStarts) {
  const SetUpCase& c = GetParam();
  test::TempFolder folder;
  folder.Sub("A");
  folder.Sub("a folder");
  folder.Write("A/JB01.HSL", "sheet");
  folder.Write("a file", "kept");
  // Writing through this link would change "a file", whose contents are checked at the end.
  fs::create_symlink(folder.path() / "a file", folder.path() / "link.png");
  folder.Write("old.wav", "old sound");
  folder.Write("old.png", "old picture");
  // One byte over the limit, the smallest script that must be refused for its size.
  folder.Write("huge.keys", std::string(kLargestKeyScript + 1, '#'));
  // Opening a FIFO for writing can wait for a reader without end, so the program has to refuse it
  // by its kind. Without the FIFO its case would test something else, hence the ASSERT.
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  const fs::path shot = folder.path() / "first.png";
  // The screenshot is the script's first step, so the picture's existence shows that the run got
  // under way.
  folder.Write("keys", "screenshot " + shot.string() + "\nkey Enter\n");
  std::vector<std::string> arguments = {"--host", "headless", "--keys",
                                        (folder.path() / "keys").string()};
  // Cases that give --host or --keys again count on the later one replacing the one set above.
  for (std::string argument : c.arguments) {
    // The mark may stand inside an argument: "device:@/fifo" becomes "device:", the folder's path
    // and "/fifo". Only the first mark in an argument is replaced.
    if (const auto at = argument.find("@/"); at != std::string::npos) {
      argument.replace(at, 2, folder.path().string() + "/");
    }
    arguments.push_back(argument);
  }
  const test::ProgramRun run = test::RunProgramBinary(arguments);
  EXPECT_EQ(run.exit_status, kExitBadCommandLine) << c.what << ": " << run.output;
  EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
  EXPECT_FALSE(fs::exists(shot)) << c.what << ": the run started";
  // Several cases name these files as outputs beside the real mistake. Opening an output for
  // writing before all the checks are done would already have emptied it.
  EXPECT_EQ(test::ReadFileBytes(folder.path() / "a file"), "kept") << c.what;
  EXPECT_EQ(test::ReadFileBytes(folder.path() / "old.wav"), "old sound") << c.what;
  EXPECT_EQ(test::ReadFileBytes(folder.path() / "old.png"), "old picture") << c.what;
}

// As --keys is in every run, the case that switches to the sdl host is answered with the complaint
// about --keys, not one about --wav.
INSTANTIATE_TEST_SUITE_P(
    Table, SetUpMistake,
    ::testing::Values(
        SetUpCase{"missing drive A", {"--drive-a", "@/nowhere"}, "nowhere: no such folder"},
        SetUpCase{"drive A a file", {"--drive-a", "@/a file"}, "a file: not a folder"},
        SetUpCase{"drive A ''", {"--drive-a", ""}, "--drive-a needs a folder"},
        SetUpCase{"missing second diskette",
                  {"--drive-a", "@/A", "--drive-a", "@/nowhere"},
                  "nowhere: no such folder"},
        SetUpCase{"missing drive B", {"--drive-a", "@/A", "--drive-b", "@/nowhere"}, "--drive-b"},
        SetUpCase{"screenshot in a missing folder",
                  {"--drive-a", "@/A", "--screenshot", "@/nowhere/last.png"},
                  "--screenshot"},
        SetUpCase{"sound file in a missing folder",
                  {"--drive-a", "@/A", "--wav", "@/nowhere/run.wav"},
                  "--wav"},
        SetUpCase{"screenshot a link",
                  {"--drive-a", "@/A", "--screenshot", "@/link.png"},
                  "a symbolic link stands where the file should be"},
        SetUpCase{"sound file a folder", {"--drive-a", "@/A", "--wav", "@/a folder"}, "--wav"},
        SetUpCase{"key script a folder", {"--keys", "@/a folder"}, "is a folder"},
        SetUpCase{"key script a device", {"--keys", "/dev/zero"}, "not a regular file"},
        SetUpCase{"key script too large, after the files it would end with",
                  {"--wav", "@/old.wav", "--screenshot", "@/old.png", "--keys", "@/huge.keys"},
                  "larger than 1024 KB"},
        SetUpCase{"sound file without the headless host",
                  {"--drive-a", "@/A", "--screenshot", "@/old.png", "--wav", "@/old.wav", "--host",
                   "sdl"},
                  "--keys needs --host headless"},
        SetUpCase{"printer device a FIFO",
                  {"--drive-a", "@/A", "--screenshot", "@/old.png", "--printer", "device:@/fifo"},
                  "not a printer device"}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores, and must differ within the
      // suite, so two descriptions must not differ in punctuation alone. The cast is needed
      // because isalnum is undefined for negative char values.
      std::string name = param.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// A start-up diskette without picture sheets is allowed, as the machine would run with it, but
// said; the run goes on to the end key. Further diskettes and drive B may well be blank.
TEST(SetUp, StartUpDisketteWithoutSheetsIsAWarning) {
  test::TempFolder folder;
  // The two Enters pass the name and age fields empty, and "e" ends the program at the main menu.
  folder.Write("keys", "key Enter\nkey Enter\ntype e\n");
  const std::string keys = (folder.path() / "keys").string();
  const std::string blank = folder.Sub("blank").string();
  // The lower-case name must count as a picture sheet too, and this one file is enough to keep the
  // warning away.
  folder.Write("sheets/jb01.hsl", "sheet");
  const std::string sheets = (folder.path() / "sheets").string();

  const test::ProgramRun warned =
      test::RunProgramBinary({"--host", "headless", "--keys", keys, "--drive-a", blank});
  EXPECT_EQ(warned.exit_status, kExitNormal) << warned.output;
  EXPECT_NE(warned.output.find("warning: drive A's folder " + blank + " holds no picture sheets"),
            std::string::npos)
      << warned.output;

  // The first --drive-a is the start-up diskette. The blank folder that drew the warning above now
  // stands second and in drive B, where the output must stay empty.
  const test::ProgramRun quiet =
      test::RunProgramBinary({"--host", "headless", "--keys", keys, "--drive-a", sheets,
                              "--drive-a", blank, "--drive-b", blank});
  EXPECT_EQ(quiet.exit_status, kExitNormal) << quiet.output;
  EXPECT_EQ(quiet.output, "");
}

// The variables are set back when the test ends.
class WithoutVariables {
 public:
  // The value is copied before unsetenv, which may invalidate the pointer from getenv. A variable
  // that was not set gets no entry, so the destructor leaves it unset.
  explicit WithoutVariables(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      if (const char* value = std::getenv(name.c_str())) saved_[name] = value;
      unsetenv(name.c_str());
    }
  }
  ~WithoutVariables() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  // A copy would set the variables back a second time, perhaps while the original still needs them
  // gone.
  WithoutVariables(const WithoutVariables&) = delete;
  WithoutVariables& operator=(const WithoutVariables&) = delete;

 private:
  std::map<std::string, std::string> saved_;
};

// With no display to show it on, the window would run unseen until killed.
TEST(SetUp, WindowWithoutADisplayIsAnError) {
  test::TempFolder folder;
  // SDL_VIDEODRIVER goes too, since it could pick a driver that needs no display. The object must
  // outlive the run below.
  const WithoutVariables no_display({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  const test::ProgramRun run = test::RunProgramBinary({"--drive-a", folder.Sub("A").string()});
  // The command line itself is in order here, so the status is the general error, not
  // kExitBadCommandLine.
  EXPECT_EQ(run.exit_status, kExitError) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace jubilora
