#pragma once

#include <functional>

#include "machine/machine.h"

namespace jubilora {

constexpr int kExitNormal = 0;
constexpr int kExitError = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitKeyScriptUsedUp = 3;

// Runs the program on the machine and turns the way it ended into an exit status: 0 when it
// ended itself, 1 when an error that no trap caught ended it (after its standard message has
// been shown on the screen and on standard error).
int RunToExitStatus(Machine& machine, const std::function<void()>& program);

}  // namespace jubilora
