#pragma once

#include "show/show_context.h"
#include "ui/field_input.h"

namespace jubilora {

// Menu choice 3: copies the program's start file and the show's picture sheets onto a blank
// diskette, with the recipient's NAME.DAT, so that the diskette plays the greeting by itself.
void MakeGreetingDisk(ShowContext& show, FieldEditor& editor);

}  // namespace jubilora
