#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace jubilora {

enum class RunMode { FullMode, GreetingDiskMode };

// The program core's shared state: the operating mode and the pacing of every animation.
struct CoreState {
  static constexpr int kPauseChunkEntries = 10;

  jubilora::RunMode RunMode = RunMode::FullMode;
  bool PrintMode = false;
  std::string TuneFinish;

  float SpeedFactor = 0.0F;
  std::int16_t DelayCount = 0;
  // Entries 1-10 hold the chunks of the last pause; entry 0 is not used.
  std::array<std::int16_t, kPauseChunkEntries + 1> PauseChunks{};
};

}  // namespace jubilora
