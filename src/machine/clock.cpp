#include "machine/clock.h"

#include <cstdio>

namespace jubilora {

std::string FormatTimeOfDay(std::int64_t seconds) {
  constexpr std::int64_t kDay = 24 * 3600;
  seconds %= kDay;
  if (seconds < 0) seconds += kDay;
  char text[9];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::string VirtualClock::TimeOfDay() const {
  return FormatTimeOfDay(time_of_day_start_ + now_ / kMicrosecondsPerSecond);
}

double RandomNumbers::Next() {
  // 24 bits of the generator's output, so the value is exact in single precision as well.
  constexpr double kScale = 1.0 / 16777216.0;
  return static_cast<double>(engine_() >> 8) * kScale;
}

}  // namespace jubilora
