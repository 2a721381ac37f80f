#include "pacing/pacer.h"

#include <cmath>
#include <string>

#include "machine/reference_pc.h"

namespace jubilora {
namespace {

constexpr int kReferenceSeconds = 7;
constexpr int kFastMachineThreshold = -2;
constexpr float kFastMachineMultiplier = 4.7F;
constexpr std::int32_t kLargestChunk = 30000;
constexpr int kSecondsPerHour = 3600;

int TwoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return 0;
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
  return 10 * digit(text[at]) + digit(text[at + 1]);
}

}  // namespace

int ElapsedSeconds(std::string_view first, std::string_view second) {
  // Characters 4-5 are the minutes and 7-8 the seconds; the hours are not read.
  const int minutes = TwoDigits(second, 3) - TwoDigits(first, 3);
  const int seconds = TwoDigits(second, 6) - TwoDigits(first, 6);
  int elapsed = 60 * minutes + seconds;
  // Across a change of hour the minutes go back (for example by 59): the true time between the
  // readings is the difference modulo one hour. This keeps E at 0 or more, so that no pause
  // ever needs more than 7 of the 10 chunks.
  if (elapsed < 0) elapsed += kSecondsPerHour;
  return elapsed;
}

float SpeedFactorFor(int elapsed_seconds) {
  const int deviation = elapsed_seconds - kReferenceSeconds;
  float factor = static_cast<float>(deviation) / static_cast<float>(kReferenceSeconds);
  if (deviation < kFastMachineThreshold) factor = factor * kFastMachineMultiplier;
  return factor;
}

void Pacer::CalibrateSpeed() {
  const std::string first = machine.TimeOfDay();
  machine.RunMeasuringLoop(kMeasuringIterations);
  const std::string second = machine.TimeOfDay();
  SpeedFactor = SpeedFactorFor(ElapsedSeconds(first, second));
}

int SplitPause(std::int16_t delay_count, float speed_factor, Pacer::PauseChunkTable& chunks) {
  const float delay = static_cast<float>(delay_count);
  const float product = delay * speed_factor;
  auto total = static_cast<std::int32_t>(std::floor(delay - product));
  int count = 1;
  while (total - kLargestChunk > 0 && count < Pacer::kPauseChunkEntries) {
    ++count;
    total -= kLargestChunk;
  }
  chunks[1] = static_cast<std::int16_t>(total);
  for (int i = 2; i <= count; ++i) chunks[static_cast<std::size_t>(i)] = kLargestChunk;
  return count;
}

void Pacer::Pause() {
  const int count = SplitPause(DelayCount, SpeedFactor, PauseChunks);
  std::int64_t units = 0;
  for (int i = 1; i <= count; ++i) {
    const std::int16_t chunk = PauseChunks[static_cast<std::size_t>(i)];
    if (chunk > 0) units += chunk;
  }
  machine.SpendLoopUnits(units);
}

}  // namespace jubilora
