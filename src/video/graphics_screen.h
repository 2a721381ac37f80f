#pragma once

#include "machine/screen.h"

namespace jubilora {

// The screen every picture is drawn on: 320x200 in four colours, colour burst off, the colours
// the pictures were drawn for. Changing the mode clears the screen and turns the display on.
void SetGraphicsScreen(Screen& screen);

}  // namespace jubilora
