#include "show/mover.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

void SecondScene(Program& program) {
  const auto& pictures = program.pictures;
  LoadSheet(program, "JB05.HSL", kJB05Positions, 1);
  Reveal(program);

  LoadSheet(program, "JB06.HSL", kJB06Positions, 9);
  FillSecondSceneTunes(program);
  Play(program, 1);
  const int c = pictures.SpriteColumn[2];
  const int r = pictures.SpriteRow[2];
  Box(program, 4 * c - 1, r + 42, 4 * c - 10, r + 59, 3);
  for (int s = 2; s <= 5; ++s) {
    Draw(program, s);
    PauseFor(program, 15000);
  }
  Draw(program, 7);
  Draw(program, 3);
  PauseFor(program, 21000);
  Draw(program, 6);
  PauseFor(program, 9000);
  Play(program, 2);

  program.show.MoverColumn = 127;
  for (int k = 1; k <= 14; ++k) {
    for (const int s : {4, 3, 7, 5}) MoverStep(program, s, 5500, MoverStepKind::kPlain);
    if (k == 3) {
      Play(program, 3);
      Play(program, 4);
    }
    if (k == 9) {
      Play(program, 5);
      Play(program, 6);
    }
  }
  Draw(program, 9);
  Draw(program, 6);
  Draw(program, 8);
  const int c9 = pictures.SpriteColumn[9];
  const int r9 = pictures.SpriteRow[9];
  Box(program, 4 * c9 + 30, r9 + 19, 4 * c9 + 36, r9 + 23, 3);
  Finish(program);
}

}  // namespace jubilora
