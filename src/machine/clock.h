#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "machine/time_types.h"

namespace jubilora {

// The machine's virtual clock. Hosts move it forward: the sdl host in step with wall time,
// the headless host as fast as it can. Time that the machine models without anyone waiting
// for it (the speed measurement's loop) is counted apart, so that a host pacing against wall
// time can leave it out.
class VirtualClock {
 public:
  // `time_of_day_start` is the time of day at virtual time 0, in seconds after midnight.
  explicit VirtualClock(int time_of_day_start = 12 * 3600)
      : time_of_day_start_(time_of_day_start) {}

  Microseconds Now() const { return now_; }
  // Moves the clock to `t`; it never goes back.
  void AdvanceTo(Microseconds t) {
    if (t > now_) now_ = t;
  }
  // Time that passes without being waited for in wall time.
  void Skip(Microseconds d) {
    if (d <= Microseconds::zero()) return;
    now_ += d;
    skipped_ += d;
  }
  Microseconds Skipped() const { return skipped_; }

  // "hh:mm:ss" of the current time of day, whole seconds.
  std::string TimeOfDay() const;

 private:
  Microseconds now_{};
  Microseconds skipped_{};
  int time_of_day_start_;
};

// "hh:mm:ss" of a number of seconds after midnight (wrapping at 24 hours).
std::string FormatTimeOfDay(std::int64_t seconds);

// Uniform numbers in [0, 1) from a fixed start, so each run repeats the same sequence.
class RandomNumbers {
 public:
  static constexpr std::uint32_t kStartSeed = 5489;
  double Next();

 private:
  std::mt19937 engine_{kStartSeed};
};

}  // namespace jubilora
