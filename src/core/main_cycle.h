#pragma once

#include "core/program.h"

namespace jubilora {

// The start-up order: calibration, screen, TuneFinish, and the two probes that decide RunMode.
void StartUp(Program& program);

// Menu, show and sheet reload: repeated in FullMode, once in GreetingDiskMode. Ends the
// program.
[[noreturn]] void MainCycle(Program& program);

// The whole run: start-up, opening scene, greeting details and the main cycle.
[[noreturn]] void RunProgram(Program& program);

}  // namespace jubilora
