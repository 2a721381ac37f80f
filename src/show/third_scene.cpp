#include "show/mover.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

void ThirdScene(Program& program) {
  ShowState& show = program.show;
  LoadSheet(program, "JB07.HSL", kJB07Positions, 1);
  Reveal(program);

  LoadSheet(program, "JB08.HSL", kJB08Positions, 13);
  FillThirdSceneTunes(program);
  Play(program, 1);
  show.MoverColumn = 97;
  show.HopPhase = -1;
  show.HopColumn = 8;
  for (int k = 1; k <= 15; ++k) {
    for (int s = 4; s <= 8; ++s) MoverStep(program, s, 3800, MoverStepKind::kWithHop);
    if (k % 2 == 1 && k < 15) Play(program, (k + 3) / 2);
  }
  for (int s = 9; s <= 13; ++s) {
    Draw(program, s);
    PauseFor(program, 9000);
  }
  Box(program, 257, 89, 297, 118, 0);
  PauseFor(program, 30000);
  Finish(program);
}

}  // namespace jubilora
