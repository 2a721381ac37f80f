#pragma once

#include "core/program.h"

namespace jubilora {

// Menu choice 2: asks for the printer family and the printout, composes the page on the screen
// and sends it to the printer.
void RunPrintout(Program& program);

}  // namespace jubilora
