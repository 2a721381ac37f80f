#include "show/lettering.h"
#include "show/scenes.h"
#include "show/script_steps.h"

namespace jubilora {

void CandlesScene(Program& program) {
  LoadSheet(program, "JB11.HSL", kJB11Positions, 6);
  if (program.core.PrintMode) return;
  Box(program, 12, 15, 307, 186, 0);
  Draw(program, 1);
  Draw(program, 2);
  LetterName(program);
  for (int k = 1; k <= 19; ++k) {
    for (int j = 1; j <= 5; j += 2) {
      Draw(program, j);
      Draw(program, j + 1);
      PauseFor(program, 7000);
    }
  }
  Finish(program);
}

}  // namespace jubilora
