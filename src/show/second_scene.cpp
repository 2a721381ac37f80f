/*
 * Uncovers one picture, then loads a second sheet and animates it while the mover crosses and the
 * six tunes are queued in order.
 */
#include "show/mover.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

void SecondScene(ShowContext& show) {
  const auto& pictures = show.pictures.state;
  LoadSheet(show, "JB05.HSL", kJB05Positions, 1);
  Reveal(show);

  LoadSheet(show, "JB06.HSL", kJB06Positions, 9);
  FillSecondSceneTunes(show);
  Play(show, 1);
  const int c = pictures.SpriteColumn[2];
  const int r = pictures.SpriteRow[2];
  // A byte column is 4 pixels: with image 2 at column 10 the box spans pixels 30-39, just left of
  // it.
  Box(show, 4 * c - 1, r + 42, 4 * c - 10, r + 59, 3);
  for (int s = 2; s <= 5; ++s) {
    Draw(show, s);
    PauseFor(show, 15000);
  }
  Draw(show, 7);
  Draw(show, 3);
  PauseFor(show, 21000);
  Draw(show, 6);
  PauseFor(show, 9000);
  Play(show, 2);

  show.state.MoverColumn = 127;
  // Each step moves two columns, so 56 steps draw the mover from column 127 down to 16.
  for (int k = 1; k <= 14; ++k) {
    for (const int s : {4, 3, 7, 5}) MoverStep(show, s, 5500, MoverStepKind::kPlain);
    if (k == 3) {
      Play(show, 3);
      Play(show, 4);
    }
    if (k == 9) {
      Play(show, 5);
      Play(show, 6);
    }
  }
  Draw(show, 9);
  Draw(show, 6);
  Draw(show, 8);
  const int c9 = pictures.SpriteColumn[9];
  const int r9 = pictures.SpriteRow[9];
  Box(show, 4 * c9 + 30, r9 + 19, 4 * c9 + 36, r9 + 23, 3);
  Finish(show);
}

}  // namespace jubilora
