#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "diskmaker/copy_list.h"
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
    for (const auto& file : fs::directory_iterator(JUBILORA_PROGRAM_DISK)) {
      if (leave_out.count(file.path().filename().string()) == 0) {
        fs::copy_file(file.path(), disk / file.path().filename());
      }
    }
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

// The screen a screenshot shows, as colour numbers, so that its text cells can be read back.
// A pixel of no colour of the program's palette becomes colour 1, which no text cell has.
inline std::unique_ptr<Screen> ScreenFromScreenshot(const fs::path& png) {
  auto screen = std::make_unique<Screen>();
  screen->SetScreenMode(Screen::kGraphicsMode, 1);
  screen->SelectColours(16);
  const auto palette = screen->Palette();

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.c_str())) {
    ADD_FAILURE() << "cannot read " << png;
    return screen;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (image.width != Screen::kWidth || image.height != Screen::kHeight ||
      !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    ADD_FAILURE() << "not a screenshot: " << png;
    return screen;
  }
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * Screen::kWidth + x);
      const std::uint32_t value = std::uint32_t{rgb[at]} << 16 | std::uint32_t{rgb[at + 1]} << 8 |
                                  std::uint32_t{rgb[at + 2]};
      int colour = 1;
      for (int c = 0; c < 4; ++c) {
        if (palette[static_cast<std::size_t>(c)] == value) colour = c;
      }
      screen->SetPixel(x, y, colour);
    }
  }
  return screen;
}

// The text of `count` cells of a screenshot from (row, column); '?' for a cell that is no text.
inline std::string ShotText(const fs::path& png, int row, int column, int count) {
  return ReadTextCells(*ScreenFromScreenshot(png), row, column, count);
}

// Expects `made` to hold the program disk's copy-list files, each the source padded to whole
// blocks, and nothing else but `name_dat` (when given) as NAME.DAT.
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
