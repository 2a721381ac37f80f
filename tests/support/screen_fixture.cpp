/*
 * Turns PNG files into plain RGB bytes or into a screen, and compares pictures with kept PNGs. A
 * live screen is rendered, written as a PNG to a temporary folder and then takes the same path as
 * a screenshot, so both go through one comparison and one updating switch. The comparisons return
 * an empty string on success and a description otherwise.
 */
#include "support/screen_fixture.h"

#include <png.h>

#include <algorithm>

#include "adapters/png_image.h"
#include "support/fixtures.h"
#include "support/test_machine.h"

namespace jubilora::test {

Screen GraphicsScreen() {
  Screen screen;
  screen.SetScreenMode(Screen::kGraphicsMode, 1);
  screen.SelectColours(16);
  return screen;
}

std::optional<RgbPicture> ReadRgbPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes a pixel, so 4 x 2 pixels take 24 bytes.
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

std::unique_ptr<Screen> ScreenFromScreenshot(const std::filesystem::path& png) {
  const std::optional<RgbPicture> picture = ReadRgbPng(png);
  if (!picture || picture->width != Screen::kWidth || picture->height != Screen::kHeight) {
    return nullptr;
  }
  auto screen = std::make_unique<Screen>(GraphicsScreen());
  const auto palette = screen->Palette();
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * Screen::kWidth + x);
      const std::uint32_t value = std::uint32_t{picture->rgb[at]} << 16 |
                                  std::uint32_t{picture->rgb[at + 1]} << 8 |
                                  std::uint32_t{picture->rgb[at + 2]};
      int colour = 1;
      // The loop runs through the four entries without stopping, so of two equal ones the higher
      // number wins.
      for (int c = 0; c < 4; ++c) {
        if (palette[static_cast<std::size_t>(c)] == value) colour = c;
      }
      screen->SetPixel(x, y, colour);
    }
  }
  return screen;
}

std::string CompareScreenshotWithFixture(const std::filesystem::path& shot,
                                         const std::string& fixture) {
  const std::filesystem::path kept = FixturePath(fixture);
  if (UpdatingFixtures()) {
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
    return {};
  }
  const std::optional<RgbPicture> want = ReadRgbPng(kept);
  const std::optional<RgbPicture> got = ReadRgbPng(shot);
  if (!want) return fixture + " is missing or unreadable";
  if (!got) return "no screenshot for " + fixture;
  // The loop below relies on equal sizes: it reads the screenshot's bytes at offsets bounded by
  // the fixture's length.
  if (got->width != want->width || got->height != want->height) {
    return fixture + ": the screenshot has another size";
  }
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < want->rgb.size(); i += 3) {
    if (std::equal(want->rgb.begin() + static_cast<long>(i),
                   want->rgb.begin() + static_cast<long>(i + 3),
                   got->rgb.begin() + static_cast<long>(i))) {
      continue;
    }
    // Counts pixels, not bytes: byte offset 3870 is pixel 1290, which in a picture 640 wide is
    // reported as x 10 y 2.
    if (differing++ == 0) first = i / 3;
  }
  if (differing == 0) return {};
  return fixture + ": " + std::to_string(differing) + " pixels differ, the first at x " +
         std::to_string(first % want->width) + " y " + std::to_string(first / want->width);
}

std::string CompareScreenWithFixture(const Screen& screen, const std::string& fixture) {
  const auto picture = std::make_unique<Screen::Picture>();
  screen.Render(*picture);
  // The folder is removed when this function returns, so the comparison, or the copy made when
  // updating, has to finish before that.
  const TempFolder folder;
  const std::filesystem::path shot = folder.path() / "screen.png";
  if (!WriteRgbPng(shot, Screen::kWidth, Screen::kHeight, *picture)) return "cannot write a PNG";
  return CompareScreenshotWithFixture(shot, fixture);
}

}  // namespace jubilora::test
