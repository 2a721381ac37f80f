#include "pictures/position_sets.h"
#include "show/scenes.h"
#include "show/script_steps.h"

namespace jubilora {

void IntroScene(ShowContext& show) {
  LoadSheet(show, "JB01.HSL", kJB01Positions, 1);
  // The frame's clipping is not on yet: the title picture goes whole at column 3, row 0.
  Draw(show, 1);
  for (int i = 0; i < 4; ++i) PauseFor(show, 30000);
}

void LoadMenuSheet(ShowContext& show) {
  LoadSheet(show, "JB02.HSL", kJB02Positions, 9);
}

}  // namespace jubilora
