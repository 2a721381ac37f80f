// The greeting page for one recipient: only a name and an age the recipient's rule takes go
// into it, written whole or not at all, never through a link; and the disk maker's writer says
// when it writes none.
#include "app/greeting_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hosts/headless/headless_host.h"
#include "machine/device_error.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempFolder;

const std::string kTemplate =
    "<p>before</p><script id=\"recipient\">" + std::string(kGreetingPageMarker) + "</script>after";

struct FillCase {
  const char* what;
  const char* name;
  const char* age;
  const char* filled;  // null: refused
};

class FillGreetingPageCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGreetingPageCases, TakesOnlyTheDetailsFormsDetails) {
  const FillCase& c = GetParam();
  if (c.filled == nullptr) {
    EXPECT_THROW(FillGreetingPage(kTemplate, c.name, c.age), GreetingPageError);
    return;
  }
  EXPECT_EQ(FillGreetingPage(kTemplate, c.name, c.age),
            "<p>before</p><script id=\"recipient\">" + std::string(c.filled) + "</script>after");
}

INSTANTIATE_TEST_SUITE_P(
    Details, FillGreetingPageCases,
    ::testing::Values(FillCase{"NameAndAge", "ANNA", "7", "ANNA,7"},
                      FillCase{"TenLettersTwoDigits", "ABCDEFGHIJ", "99", "ABCDEFGHIJ,99"},
                      FillCase{"NoAge", "BOB", "", nullptr}, FillCase{"NoName", "", "7", nullptr},
                      FillCase{"ElevenLetters", "ABCDEFGHIJK", "7", nullptr},
                      FillCase{"SmallLetters", "anna", "7", "ANNA,7"},
                      FillCase{"MarkupInTheName", "</script><script>", "7", nullptr},
                      FillCase{"CommaInTheName", "AN,NA", "7", nullptr},
                      FillCase{"ThreeDigits", "ANNA", "100", nullptr},
                      FillCase{"MarkupInTheAge", "ANNA", "7<b>", nullptr}),
    [](const ::testing::TestParamInfo<FillCase>& c) { return std::string(c.param.what); });

TEST(GreetingPage, TemplateWithoutItsMarkerIsRefused) {
  EXPECT_THROW(FillGreetingPage("<html>no place</html>", "ANNA", "7"), GreetingPageError);
}

TEST(GreetingPage, TemplateLiesBesideTheProgramDisk) {
  EXPECT_EQ(GreetingPageTemplate("/usr/share/jubilora/disk"),
            fs::path("/usr/share/jubilora/GREETING.HTM"));
}

TEST(GreetingPage, IsWrittenWholeAndNeverThroughALink) {
  TempFolder folder;
  const fs::path page_template = folder.Write("GREETING.HTM", kTemplate);
  const fs::path out = folder.Sub("out");
  WriteGreetingPage(page_template, out / "greeting.html", "ANNA", "7");
  EXPECT_EQ(ReadFileBytes(out / "greeting.html"), FillGreetingPage(kTemplate, "ANNA", "7"));

  const fs::path victim = folder.Write("victim.txt", "keep me");
  fs::create_symlink(victim, out / "linked.html");
  EXPECT_THROW(WriteGreetingPage(page_template, out / "linked.html", "ANNA", "7"),
               GreetingPageError);
  EXPECT_EQ(ReadFileBytes(victim), "keep me");
  // Nothing half-written stays behind: only the page and the link.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out)) ++entries;
  EXPECT_EQ(entries, 2);
}

// A page that cannot be written is said, and raised as the disk maker's error, so the disk is not
// reported made.
TEST(GreetingPage, DiskMakersWriterRaisesAPageItCannotWrite) {
  TempFolder folder;
  const fs::path disk = folder.Sub("share/disk");
  folder.Write("share/GREETING.HTM", kTemplate);
  HeadlessHost host;
  const auto writer = GreetingPageWriter(disk, host);
  testing::internal::CaptureStderr();
  EXPECT_THROW(writer(folder.path() / "gone", "ANNA", "7"), DeviceError);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no GREETING.HTM written in " + (folder.path() / "gone").string()),
            std::string::npos)
      << said;
}

// As a disk is begun, the page of the disk the folder held goes; a folder that never had one is
// no error, a page that cannot be removed is.
TEST(GreetingPage, DiskMakersVoiderTakesTheOldPageAway) {
  TempFolder folder;
  const auto voider = GreetingPageVoider();
  const fs::path page = folder.Write("old/GREETING.HTM", "<html>BOB,9</html>");
  voider(folder.path() / "old");
  EXPECT_FALSE(fs::exists(page));
  EXPECT_NO_THROW(voider(folder.path() / "old"));
  folder.Sub("odd/GREETING.HTM");
  EXPECT_THROW(voider(folder.path() / "odd"), DeviceError);
}

TEST(GreetingPage, DiskMakersWriterSaysWhenThereIsNoTemplate) {
  TempFolder folder;
  const fs::path disk = folder.Sub("share/disk");
  const fs::path made = folder.Sub("made");
  HeadlessHost host;
  const auto writer = GreetingPageWriter(disk, host);

  testing::internal::CaptureStderr();
  writer(made, "ANNA", "7");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(made / kGreetingPageName));
  EXPECT_NE(said.find("no GREETING.HTM written in " + made.string()), std::string::npos) << said;

  folder.Write("share/GREETING.HTM", kTemplate);
  writer(made, "ANNA", "7");
  EXPECT_EQ(ReadFileBytes(made / kGreetingPageName), FillGreetingPage(kTemplate, "ANNA", "7"));
}

// --export greeting.html takes the template beside the program's disk, as an installed program
// finds it: a copy of the program in a folder of its own, first without it.
TEST(GreetingPage, ExportNeedsTheTemplateBesideTheProgramDisk) {
  TempFolder folder;
  const fs::path program = folder.path() / "bin/jubilora";
  fs::create_directories(program.parent_path());
  fs::copy_file(JUBILORA_PROGRAM, program);
  test::CopyProgramDisk(folder.Sub("bin/disk"));
  const fs::path page = folder.path() / "greeting.html";
  const std::vector<std::string> arguments = {"--export", page.string(), "--name",
                                              "anna",     "--age",       "7"};

  test::ProgramRun run = test::RunProgramFile(program, arguments);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.output.find("cannot write the greeting page: its template"), std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(page));

  folder.Write("bin/GREETING.HTM", kTemplate);
  run = test::RunProgramFile(program, arguments);
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(ReadFileBytes(page), FillGreetingPage(kTemplate, "ANNA", "7"));

  run = test::RunProgramFile(program, {"--export", page.string(), "--name", "ANNA1", "--age", "7"});
  EXPECT_EQ(run.exit_status, 2);
}

}  // namespace
}  // namespace jubilora
