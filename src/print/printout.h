#pragma once

#include "print/print_context.h"

namespace jubilora {

// Menu choice 2: asks for the printer family and the printout, composes the page on the screen
// and sends it to the printer. Nothing reaches the printer when the choice is cancelled.
void RunPrintout(PrintContext& print);

// The printer family menu: sets PrinterType to 1 or 2.
void AskPrinterType(PrintContext& print);

// The page-size menu, then the scene menu and the full page's composition, or the quarter page.
// Leaves PrintChoice at 0 when cancelled.
void AskPrintout(PrintContext& print);

// The picture menu and the quarter page's composition: the picture upside down in the top-left
// quarter and five typed lines in the bottom-right one.
void PrepareQuarterPage(PrintContext& print);

}  // namespace jubilora
