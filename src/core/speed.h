#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/program.h"

namespace jubilora {

// Measures once how long 15000 counting iterations take and sets SpeedFactor.
void CalibrateSpeed(Program& program);

// Busy-waits DelayCount loop units scaled by SpeedFactor.
void Pause(Program& program);

// The seconds between two "hh:mm:ss" readings, from their minutes and seconds only. A
// measurement that ran across a change of hour comes out negative and is taken modulo the hour.
int ElapsedSeconds(std::string_view first, std::string_view second);

// SpeedFactor for a measured time E.
float SpeedFactorFor(int elapsed_seconds);

// The chunks a pause of `delay_count` is split into; returns how many entries of `chunks`
// (from entry 1) it used.
int SplitPause(std::int16_t delay_count, float speed_factor,
               std::array<std::int16_t, CoreState::kPauseChunkEntries + 1>& chunks);

}  // namespace jubilora
