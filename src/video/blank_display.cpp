#include "video/blank_display.h"

namespace jubilora {

void BlankDisplay(Program& program) {
  // Graphics mode, colour burst on, video signal off.
  program.machine.screen().WriteModeControl(Screen::kModeGraphics);
}

}  // namespace jubilora
