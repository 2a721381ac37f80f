#pragma once

#include <SDL.h>

namespace jubilora {

// Whether the window may be drawn by a graphics card, found out without starting OpenGL (which
// alone costs a tenth of a second and tens of megabytes): false where the answer is surely no
// (a display without a screen, OpenGL told to draw in software, an X server that offers
// programs no direct rendering, as virtual and remote displays do).
bool MayHaveGraphicsCard(SDL_Window* window);

}  // namespace jubilora
