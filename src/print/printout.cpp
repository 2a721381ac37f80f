#include "print/printout.h"

namespace jubilora {

void RunPrintout(Program& program) {
  program.core.PrintMode = true;
}

}  // namespace jubilora
