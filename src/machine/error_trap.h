#pragma once

#include <utility>

#include "machine/device_error.h"

namespace jubilora {

// Runs `step` with the error trap armed: a DeviceError ends the step and enters
// `handler(number)`; when the handler returns, the dialogue resumes after this call.
// A handler that rethrows (or throws a DeviceError of its own) disarms the trap and makes
// the error fatal. Leaving this call disarms the trap.
template <typename Step, typename Handler>
void WithErrorTrap(Step&& step, Handler&& handler) {
  try {
    std::forward<Step>(step)();
  } catch (const DeviceError& error) {
    std::forward<Handler>(handler)(error.number());
  }
}

}  // namespace jubilora
