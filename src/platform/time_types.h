#pragma once

#include <cstdint>

namespace jubilora {

// All timing in the machine runs on one virtual clock counted in microseconds.
using Microseconds = std::int64_t;

constexpr Microseconds kMicrosecondsPerSecond = 1'000'000;

}  // namespace jubilora
