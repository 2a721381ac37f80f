#pragma once

#include "machine/screen.h"

namespace jubilora {

// Switches the video signal off, leaving the adapter in 320x200 graphics: the video memory can
// be drawn into unseen. Only the next screen-mode change turns the display on again.
void BlankDisplay(Screen& screen);

}  // namespace jubilora
