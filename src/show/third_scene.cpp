/*
 * Uncovers one picture, then runs the mover and the hopping figure together over a second sheet.
 */
#include "show/mover.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

void ThirdScene(ShowContext& show) {
  ShowState& state = show.state;
  LoadSheet(show, "JB07.HSL", kJB07Positions, 1);
  Reveal(show);

  LoadSheet(show, "JB08.HSL", kJB08Positions, 13);
  FillThirdSceneTunes(show);
  Play(show, 1);
  state.MoverColumn = 97;
  // A negative phase makes the first HopStep choose a hop.
  state.HopPhase = -1;
  state.HopColumn = 8;
  for (int k = 1; k <= 15; ++k) {
    for (int s = 4; s <= 8; ++s) MoverStep(show, s, 3800, MoverStepKind::kWithHop);
    // Rounds 1, 3 and so on up to 13 play entries 2 to 8.
    if (k % 2 == 1 && k < 15) Play(show, (k + 3) / 2);
  }
  for (int s = 9; s <= 13; ++s) {
    Draw(show, s);
    PauseFor(show, 9000);
  }
  Box(show, 257, 89, 297, 118, 0);
  PauseFor(show, 30000);
  Finish(show);
}

}  // namespace jubilora
