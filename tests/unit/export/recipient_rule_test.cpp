// One rule for the recipient of every greeting made without the details form: the rule itself,
// the greeting page writer, and --export of every kind take and refuse the same names and ages.
#include "ui/recipient_rule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/greeting_page.h"
#include "machine/program_end.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

struct RecipientCase {
  const char* what;
  const char* name;
  const char* age;
  const char* taken;  // "NAME,AGE", or null: refused
};

const std::string kTemplate = "<title>{{JUBILORA RECIPIENT NAME}}</title><script>" +
                              std::string(kGreetingPageMarker) + "</script>";

// A copy of the program as installed, with its program disk and a page template beside it.
class RecipientRule : public ::testing::TestWithParam<RecipientCase> {
 protected:
  static void SetUpTestSuite() {
    installed_ = new test::TempFolder;
    fs::create_directories(installed_->path() / "bin");
    fs::copy_file(JUBILORA_PROGRAM, Program());
    test::CopyProgramDisk(installed_->Sub("bin/disk"));
    installed_->Write("bin/GREETING.HTM", kTemplate);
  }
  static void TearDownTestSuite() {
    delete installed_;
    installed_ = nullptr;
  }
  static fs::path Program() { return installed_->path() / "bin/jubilora"; }

 private:
  static test::TempFolder* installed_;
};
test::TempFolder* RecipientRule::installed_ = nullptr;

TEST_P(RecipientRule, IsTheSameForEveryWayOfMakingAGreeting) {
  const RecipientCase& c = GetParam();
  if (c.taken == nullptr) {
    EXPECT_THROW(RecipientOf(c.name, c.age), RecipientRefused);
    EXPECT_THROW(FillGreetingPage(kTemplate, c.name, c.age), GreetingPageError);
  } else {
    const GreetingDetails details = RecipientOf(c.name, c.age);
    EXPECT_EQ(details.RecipientName + "," + details.AgeText, c.taken);
    const std::string name = details.RecipientName;
    EXPECT_EQ(FillGreetingPage(kTemplate, c.name, c.age),
              "<title>" + name + "</title><script>" + c.taken + "</script>");
  }

  // The program itself, for each kind of --export: a refusal is a bad command line and leaves
  // nothing behind; a page it takes holds the recipient as the rule gives them. (A video taken
  // is not made here: the same rule has let it through by then.)
  test::TempFolder folder;
  for (const char* kind : {"html", "mp4", "webm", "gif"}) {
    const fs::path target = folder.path() / (std::string("greeting.") + kind);
    if (c.taken != nullptr && std::string(kind) != "html") continue;
    const test::ProgramRun run = test::RunProgramFile(
        Program(), {"--export", target.string(), "--name", c.name, "--age", c.age});
    if (c.taken == nullptr) {
      EXPECT_EQ(run.exit_status, kExitBadCommandLine) << kind << ": " << run.output;
      EXPECT_NE(run.output.find("refused"), std::string::npos) << run.output;
      EXPECT_TRUE(fs::is_empty(folder.path())) << kind;
    } else {
      ASSERT_EQ(run.exit_status, kExitNormal) << run.output;
      EXPECT_NE(test::ReadFileBytes(target).find(std::string(">") + c.taken + "<"),
                std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecipientRule,
    ::testing::Values(RecipientCase{"Capitals", "ANNA", "7", "ANNA,7"},
                      RecipientCase{"SmallLetters", "anna", "07", "ANNA,07"},
                      RecipientCase{"AccentAsPlainCapital", "Zo\u00eb", "7", "ZOE,7"},
                      RecipientCase{"LettersBeyondLatin1", "\u0141ukasz", "9", "LUKASZ,9"},
                      RecipientCase{"TenLettersTwoDigits", "ABCDEFGHIJ", "99", "ABCDEFGHIJ,99"},
                      RecipientCase{"EmptyName", "", "7", nullptr},
                      RecipientCase{"EmptyAge", "ANNA", "", nullptr},
                      RecipientCase{"ElevenLetters", "ABCDEFGHIJK", "7", nullptr},
                      RecipientCase{"TenLettersOneAccentedTooMany", "ABCDEFGHIJ\u00e9", "7",
                                    nullptr},
                      RecipientCase{"Digit", "ANNA1", "7", nullptr},
                      RecipientCase{"Space", "ANNA MARIA", "7", nullptr},
                      RecipientCase{"NotALetter", "\u00dfig", "7", nullptr},
                      RecipientCase{"Markup", "</script>", "7", nullptr},
                      RecipientCase{"Comma", "AN,NA", "7", nullptr},
                      RecipientCase{"ThreeDigits", "ANNA", "100", nullptr},
                      RecipientCase{"LetterInTheAge", "ANNA", "7a", nullptr}),
    [](const ::testing::TestParamInfo<RecipientCase>& c) { return std::string(c.param.what); });

}  // namespace
}  // namespace jubilora
