#pragma once

#include <chrono>

namespace jubilora {

// All timing in the machine runs on one virtual clock counted in microseconds.
using Microseconds = std::chrono::microseconds;

constexpr Microseconds kMicrosecondsPerSecond = std::chrono::seconds{1};

}  // namespace jubilora
