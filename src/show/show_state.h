#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace jubilora {

// The greeting show's shared state: the Tunes table, the NameBanner and how the scenes are wanted.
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

  // On while a scene is only set up for a printout: it stops before it animates.
  bool PrintMode = false;
  // The music string that waits for the music queued before it to end.
  std::string TuneFinish;
};

}  // namespace jubilora
