#include "show/lettering.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

void BakerScene(Program& program) {
  LoadSheet(program, "JB09.HSL", kJB09Positions, 3);
  FillBirthdayTune(program);
  Reveal(program);
  for (int s = 2; s <= 3; ++s) {
    Draw(program, s);
    PauseAgain(program);  // the reveal left 30000
    PauseAgain(program);
  }
  CakeStage(program);
}

void CakeStage(Program& program) {
  PictureState& pictures = program.pictures;
  LoadSheet(program, "JB10.HSL", kJB10Positions, 14);
  if (program.core.PrintMode) return;
  for (int entry = 1; entry <= 4; ++entry) Play(program, entry);
  Reveal(program);
  DrawAgeDigits(program);
  for (int k = 1; k <= 14; ++k) {
    for (int s = 1; s <= 3; ++s) {
      // Only the top of the picture is drawn again, so the age below stays.
      if (s == 1) pictures.CopyRows = 90;
      Draw(program, s);
      PauseFor(program, 7000);
    }
  }
  Finish(program);

  // The final picture, except its left part below the top 81 rows, where the age lies.
  pictures.CopyWidth = 22;
  pictures.CopyRows = 81;
  Draw(program, 4);
  pictures.SpriteColumn[4] = static_cast<std::int16_t>(pictures.SpriteColumn[4] + 22);
  pictures.LeftSkip = 22;
  Draw(program, 4);
}

}  // namespace jubilora
