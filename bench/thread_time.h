#pragma once

#include <ctime>

namespace jubilora {

// The processor time of this thread, in seconds: what a call costs, without the time the
// machine gave to other programs meanwhile.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace jubilora
