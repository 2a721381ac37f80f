#pragma once

#include <SDL.h>

#include "machine/screen.h"

namespace jubilora {

// Puts the screen's picture in a window: 320 x 200 pixels at the monitor's 4:3 shape (each
// pixel 1.2 times taller than wide), as large as the window allows, centred, with black bars
// where the window has another shape.
class SdlPresenter {
 public:
  virtual ~SdlPresenter() = default;
  // Shows `picture`. `whole`: all of the window must be drawn again (it was resized or
  // uncovered); otherwise only what changed since the last picture needs to be.
  virtual void Present(const Screen::Picture& picture, bool whole) = 0;
};

// The largest area of the monitor's 4:3 shape that fits an output of the given size, centred.
SDL_Rect LetterboxFor(int output_width, int output_height);

}  // namespace jubilora
