#include "show/lettering.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

void BakerScene(ShowContext& show) {
  LoadSheet(show, "JB09.HSL", kJB09Positions, 3);
  FillBirthdayTune(show);
  Reveal(show);
  for (int s = 2; s <= 3; ++s) {
    Draw(show, s);
    PauseAgain(show);  // the reveal left 30000
    PauseAgain(show);
  }
  CakeStage(show);
}

void CakeStage(ShowContext& show) {
  PictureState& pictures = show.pictures.state;
  LoadSheet(show, "JB10.HSL", kJB10Positions, 14);
  if (show.state.PrintMode) return;
  for (int entry = 1; entry <= 4; ++entry) Play(show, entry);
  Reveal(show);
  DrawAgeDigits(show);
  for (int k = 1; k <= 14; ++k) {
    for (int s = 1; s <= 3; ++s) {
      // Only the top of the picture is drawn again, so the age below stays.
      if (s == 1) pictures.CopyRows = 90;
      Draw(show, s);
      PauseFor(show, 7000);
    }
  }
  Finish(show);

  // The final picture, except its left part below the top 81 rows, where the age lies.
  pictures.CopyWidth = 22;
  pictures.CopyRows = 81;
  Draw(show, 4);
  pictures.SpriteColumn[4] = static_cast<std::int16_t>(pictures.SpriteColumn[4] + 22);
  pictures.LeftSkip = 22;
  Draw(show, 4);
}

}  // namespace jubilora
