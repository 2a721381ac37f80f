#pragma once

#include "machine/time_types.h"

namespace jubilora {

// The PC the program's pauses and speed measurement were made for, as the machine models it
// unless told otherwise.
// What one loop unit of the program's pauses costs on the virtual clock.
constexpr Microseconds kDefaultLoopUnit{36};
// The speed measurement's counting iterations, and what they cost on that PC.
constexpr int kMeasuringIterations = 15000;
constexpr Microseconds kReferenceMeasuringTime = 7 * kMicrosecondsPerSecond;

}  // namespace jubilora
