#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/greeting_page.h"
#include "diskmaker/copy_list.h"
#include "support/screen_fixture.h"
#include "support/screen_text.h"
#include "support/test_machine.h"

// Runs of the built program binary on drive folders of their own, driven by key scripts, and
// what the tests read back from them: the files on the diskettes and the text on screenshots.
namespace jubilora::test {

namespace fs = std::filesystem;

inline constexpr std::string_view kNameDat = "\"ANN\",\"7\"\r\n\x1A";

// The details form filled in, then a screenshot of the main menu as it first comes up.
inline constexpr std::string_view kDetailsThenMenu =
    "type ANN\nkey Enter\ntype 7\nkey Enter\nscreenshot @/menu.png\n";

class ProgramRuns {
 public:
  // A copy of the program disk, leaving out the files named.
  fs::path ProgramDisk(const std::string& name, const std::set<std::string>& leave_out = {}) {
    const fs::path disk = folder_.Sub(name);
    CopyProgramDisk(disk, leave_out);
    return disk;
  }
  fs::path Blank(const std::string& name) { return folder_.Sub(name); }
  // A file of the run's folder, such as a screenshot; "@/" in a key script stands for the folder.
  fs::path File(const std::string& name) const { return folder_.path() / name; }

  // Runs the program headless and mute with the key script and further arguments.
  ProgramRun Run(std::string_view script, const std::vector<std::string>& arguments) {
    std::string text(script);
    const std::string here = folder_.path().string() + "/";
    for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at)) {
      text.replace(at, 2, here);
      at += here.size();
    }
    const fs::path keys = folder_.Write("run" + std::to_string(++runs_) + ".keys", text);
    std::vector<std::string> all = {"--host", "headless", "--keys", keys.string(), "--mute"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgramBinary(all);
  }

 private:
  TempFolder folder_;
  int runs_ = 0;
};

// The text of `count` cells of a screenshot from (row, column); '?' for a cell that is no text.
inline std::string ShotText(const fs::path& png, int row, int column, int count) {
  const std::unique_ptr<Screen> screen = ScreenFromScreenshot(png);
  if (!screen) return "no screenshot " + png.string();
  return ReadTextCells(*screen, row, column, count);
}

// Expects `made` to hold the program disk's copy-list files, each the source padded to whole
// blocks, and nothing else but `name_dat` (when given) as NAME.DAT, and then, when the build has
// the greeting page's template beside the program disk, the page for that recipient.
inline void ExpectCopies(const fs::path& made, const fs::path& source, std::size_t entries,
                         std::optional<std::string_view> name_dat) {
  std::set<std::string> expected;
  for (std::size_t i = 0; i < entries; ++i) {
    const CopyEntry& entry = kCopyList[i];
    expected.insert(entry.name);
    const std::string original = ReadFileBytes(source / entry.name);
    const std::string copy = ReadFileBytes(made / entry.name);
    EXPECT_EQ(copy.size(), static_cast<std::size_t>(entry.blocks) * 512) << entry.name;
    EXPECT_TRUE(copy.compare(0, original.size(), original) == 0) << entry.name << " differs";
  }
  if (name_dat) {
    expected.insert("NAME.DAT");
    EXPECT_EQ(ReadFileBytes(made / "NAME.DAT"), *name_dat);
    const fs::path page_template = GreetingPageTemplate(JUBILORA_PROGRAM_DISK);
    std::match_results<std::string_view::const_iterator> details;
    if (fs::exists(page_template) &&
        std::regex_search(name_dat->begin(), name_dat->end(), details,
                          std::regex(R"re("([A-Z]*)","([0-9]*)")re"))) {
      expected.insert(kGreetingPageName);
      EXPECT_EQ(ReadFileBytes(made / kGreetingPageName),
                FillGreetingPage(ReadFileBytes(page_template), details.str(1), details.str(2)));
    }
  }
  std::set<std::string> found;
  for (const auto& file : fs::directory_iterator(made)) found.insert(file.path().filename());
  EXPECT_EQ(found, expected);
}

// Expects `disk` to hold exactly the program disk's files, unchanged.
inline void ExpectProgramDisk(const fs::path& disk) {
  std::set<std::string> expected;
  for (const auto& file : fs::directory_iterator(JUBILORA_PROGRAM_DISK)) {
    const std::string name = file.path().filename();
    expected.insert(name);
    EXPECT_EQ(ReadFileBytes(disk / name), ReadFileBytes(file.path())) << name;
  }
  std::set<std::string> found;
  for (const auto& file : fs::directory_iterator(disk)) found.insert(file.path().filename());
  EXPECT_EQ(found, expected);
}

}  // namespace jubilora::test
