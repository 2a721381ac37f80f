/*
 * Sets the graphics mode with the colour burst off, then selects the colours for it.
 */
#include "video/graphics_screen.h"

namespace jubilora {
namespace {

constexpr int kColourBurstOff = 1;
constexpr int kColourSelect = 16;

}  // namespace

void SetGraphicsScreen(Screen& screen) {
  screen.SetScreenMode(Screen::kGraphicsMode, kColourBurstOff);
  screen.SelectColours(kColourSelect);
}

}  // namespace jubilora
