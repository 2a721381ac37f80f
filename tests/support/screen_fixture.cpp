#include "support/screen_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/png_image.h"
#include "support/test_machine.h"

namespace jubilora::test {

std::string CompareScreenWithFixture(const Screen& screen, const std::string& fixture) {
  const auto picture = std::make_unique<Screen::Picture>();
  screen.Render(*picture);
  const std::filesystem::path kept = std::filesystem::path(JUBILORA_FIXTURES_DIR) / fixture;
  if (const char* update = std::getenv("JUBILORA_UPDATE_FIXTURES"); update && *update == '1') {
    std::filesystem::create_directories(kept.parent_path());
    return WriteRgbPng(kept, Screen::kWidth, Screen::kHeight, *picture) ? ""
                                                                        : "cannot write " + fixture;
  }
  const TempFolder folder;
  const std::filesystem::path now = folder.path() / "screen.png";
  if (!WriteRgbPng(now, Screen::kWidth, Screen::kHeight, *picture)) return "cannot write a PNG";
  if (!std::filesystem::exists(kept)) return fixture + " is missing";
  return ReadFileBytes(now) == ReadFileBytes(kept) ? "" : "the screen differs from " + fixture;
}

}  // namespace jubilora::test
