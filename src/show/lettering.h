#pragma once

#include "show/show_context.h"

namespace jubilora {

// Letters RecipientName, centred, into the NameBanner while the display is dark, then clears the
// screen and sets the graphics screen up again (which turns the display back on). Needs the
// menu sheet loaded: its images 10-35 are the title letters A-Z.
void BuildNameBanner(ShowContext& show);

// Letters RecipientName centred at row 151 with the scene letters (images 7-32 of the candles
// sheet).
void LetterName(ShowContext& show);

// Draws the age on the cake: one or two digit images (5-14 of the cake sheet) at row 108.
void DrawAgeDigits(ShowContext& show);

}  // namespace jubilora
