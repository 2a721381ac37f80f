#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/screen.h"

namespace jubilora::test {

// A screen in the program's graphics mode and colours (colour select 16), cleared.
Screen GraphicsScreen();

// A PNG file's pixels as 8-bit red, green and blue, row by row.
struct RgbPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgb;
};
std::optional<RgbPicture> ReadRgbPng(const std::filesystem::path& path);

// The screen a screenshot shows, as colour numbers of the program's palette (colour select 16),
// so that its text cells can be read back. A pixel of no colour of that palette becomes colour
// 1, which no text cell has. Empty when the file is not a screenshot.
std::unique_ptr<Screen> ScreenFromScreenshot(const std::filesystem::path& png);

// Compares a screenshot with a kept PNG fixture (a path under the fixtures folder), pixel by
// pixel; JUBILORA_UPDATE_FIXTURES=1 keeps the screenshot as the fixture instead. Returns what
// differs, or nothing.
std::string CompareScreenshotWithFixture(const std::filesystem::path& shot,
                                         const std::string& fixture);

// The same for the screen as the monitor shows it now.
std::string CompareScreenWithFixture(const Screen& screen, const std::string& fixture);

}  // namespace jubilora::test
