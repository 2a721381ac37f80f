#include "video/blank_display.h"

namespace jubilora {

void BlankDisplay(Screen& screen) {
  // Graphics mode, colour burst on, video signal off.
  screen.WriteModeControl(Screen::kModeGraphics);
}

}  // namespace jubilora
