/*
 * Resolves fixture names against the fixtures folder and holds traces against kept text. The same
 * call either writes a fixture or checks one, depending on an environment variable read at each
 * call; an empty string means success in both cases.
 */
#include "support/fixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_machine.h"

namespace jubilora::test {

std::filesystem::path FixturePath(const std::string& fixture) {
  return std::filesystem::path(JUBILORA_FIXTURES_DIR) / fixture;
}

bool UpdatingFixtures() {
  const char* update = std::getenv("JUBILORA_UPDATE_FIXTURES");
  return update != nullptr && std::string(update) == "1";
}

std::string CompareWithFixture(const std::vector<std::string>& trace, const std::string& fixture) {
  const std::filesystem::path path = FixturePath(fixture);
  std::string text;
  for (const std::string& line : trace) text += line + "\n";
  if (UpdatingFixtures()) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return {};
  }
  const std::string kept = ReadFileBytes(path);
  if (kept == text) return {};
  std::istringstream expected(kept);
  std::istringstream actual(text);
  std::string want;
  std::string got;
  for (int line = 1;; ++line) {
    const bool more_want = static_cast<bool>(std::getline(expected, want));
    const bool more_got = static_cast<bool>(std::getline(actual, got));
    if (!more_want && !more_got) break;
    if (!more_want || !more_got || want != got) {
      return fixture + " line " + std::to_string(line) + ": expected '" + want + "', got '" + got +
             "'";
    }
  }
  // Reached when the bytes differ but the lines do not, such as a kept "a" without its final
  // newline against a trace of the one line "a".
  return fixture + " differs";
}

}  // namespace jubilora::test
