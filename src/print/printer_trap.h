#pragma once

#include "print/print_context.h"

namespace jubilora {

// Sends the composed screen to the printer: arms the printer error trap, sends the readiness
// probe and the raster of family PrinterType, and ends the printout whether it worked or not.
void SendPrintout(PrintContext& print);

// Shows what went wrong with the printer (error 24, 25, 27 or any other), then waits three long
// pauses; the printout is abandoned.
void PrinterErrorHandler(PrintContext& print, int error);

// The common end of every printout: the trap is off and the printer channel closed.
void EndPrintout(PrintContext& print);

}  // namespace jubilora
