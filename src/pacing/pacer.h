#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/machine.h"

namespace jubilora {

// The pauses of every animation, scaled to the speed of the machine measured at start.
struct Pacer {
  static constexpr int kPauseChunkEntries = 10;
  using PauseChunkTable = std::array<std::int16_t, kPauseChunkEntries + 1>;

  explicit Pacer(Machine& m) : machine(m) {}
  Pacer(const Pacer&) = delete;
  Pacer& operator=(const Pacer&) = delete;

  // Measures once how long the counting loop takes and sets SpeedFactor.
  void CalibrateSpeed();
  // Busy-waits DelayCount loop units scaled by SpeedFactor.
  void Pause();

  Machine& machine;
  float SpeedFactor = 0.0F;
  std::int16_t DelayCount = 0;
  // Entries 1-10 hold the chunks of the last pause; entry 0 is not used.
  PauseChunkTable PauseChunks{};
};

// The seconds between two "hh:mm:ss" readings, from their minutes and seconds only. A
// measurement that ran across a change of hour comes out negative and is taken modulo the hour.
int ElapsedSeconds(std::string_view first, std::string_view second);

// SpeedFactor for a measured time E.
float SpeedFactorFor(int elapsed_seconds);

// The chunks a pause of `delay_count` is split into; returns how many entries of `chunks`
// (from entry 1) it used.
int SplitPause(std::int16_t delay_count, float speed_factor, Pacer::PauseChunkTable& chunks);

}  // namespace jubilora
