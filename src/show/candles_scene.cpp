/*
 * Clears the scene's box, letters the name, then redraws images 1-6 in pairs 19 times, pausing
 * after each pair, and waits for the music.
 */
#include "show/lettering.h"
#include "show/scenes.h"
#include "show/script_steps.h"

namespace jubilora {

void CandlesScene(ShowContext& show) {
  LoadSheet(show, "JB11.HSL", kJB11Positions, 6);
  if (show.state.PrintMode) return;
  Box(show, 12, 15, 307, 186, 0);
  Draw(show, 1);
  Draw(show, 2);
  LetterName(show);
  for (int k = 1; k <= 19; ++k) {
    for (int j = 1; j <= 5; j += 2) {
      Draw(show, j);
      Draw(show, j + 1);
      PauseFor(show, 7000);
    }
  }
  Finish(show);
}

}  // namespace jubilora
