#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jubilora {

// The greeting show's shared state: the Tunes table and the NameBanner.
struct ShowState {
  static constexpr int kTuneEntries = 8;

  // Entries 1-8 hold the music strings a scene plays; entry 0 is not used. A scene fills the
  // entries it needs; the others keep an earlier scene's strings.
  std::array<std::string, kTuneEntries + 1> Tunes{};

  // The lettered name strip, 296 x 18 pixels, as an ImageBlock; the store also holds the capture
  // made while the banner is built.
  static constexpr std::size_t kNameBannerBytes = 1336;
  std::array<std::uint8_t, kNameBannerBytes> NameBanner{};

  // The mover of the second and third scenes, and the third scene's hopping figure.
  std::int16_t MoverColumn = 0;
  std::int16_t HopPhase = 0;
  std::int16_t HopColumn = 0;
  std::int16_t HopDirection = 0;

  // When a test attaches a trace, every script step adds a line to it.
  std::vector<std::string>* trace = nullptr;
};

}  // namespace jubilora
