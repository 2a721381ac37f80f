#pragma once

#include "print/print_context.h"

namespace jubilora {

// BEL and a line end on the direct printer channel: the first bytes of every printout, so a
// printer that is not ready is noticed before any channel is opened.
void ReadinessProbe(PrintContext& print);

// The screen as family 1's stream: 80 bands of 4 screen columns, rightmost first, in the 9-pin
// printer's own graphics mode; screen row 199 is left out.
void PrintOkidataRaster(PrintContext& print);

// The screen as family 2's stream: 80 bands of 4 screen columns, leftmost first, as ESC/P
// single-density bit images with every bit inverted.
void PrintOtherRaster(PrintContext& print);

}  // namespace jubilora
