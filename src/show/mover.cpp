/*
 * Moves the figures of two scenes by changing their entries in the sprite position table before
 * each draw. Columns and hop phase live in ShowState between calls, so a scene must set them
 * before its first step.
 */
#include "show/mover.h"

#include "show/script_steps.h"

namespace jubilora {
namespace {

void DrawMover(ShowContext& show) {
  ShowState& state = show.state;
  // MoverColumn holds the next column to draw, so the first draw lands on the scene's starting
  // value.
  show.pictures.state.SpriteColumn[1] = state.MoverColumn;
  state.MoverColumn = static_cast<std::int16_t>(state.MoverColumn - 1);
  Draw(show, 1);
}

}  // namespace

void MoverStep(ShowContext& show, int sprite, std::int16_t pause, MoverStepKind kind) {
  Draw(show, sprite);
  PauseFor(show, pause);
  if (kind == MoverStepKind::kWithHop) HopStep(show);
  DrawMover(show);
  PauseAgain(show);
  DrawMover(show);
}

void HopStep(ShowContext& show) {
  ShowState& state = show.state;
  PictureState& pictures = show.pictures.state;
  // A new hop is chosen only after the last one has landed.
  if (state.HopPhase < 0) {
    if (state.HopColumn < 3) {
      state.HopDirection = 1;
      state.HopPhase = 3;
    } else if (state.HopColumn > 16) {
      state.HopDirection = -1;
      state.HopPhase = 3;
    } else {
      state.HopDirection = show.machine.RandomNumber() > 0.5 ? -1 : 1;
      if ((state.HopColumn == 3 && state.HopDirection == -1) ||
          (state.HopColumn == 16 && state.HopDirection == 1)) {
        state.HopPhase = 3;
      } else {
        state.HopPhase = show.machine.RandomNumber() > 0.5 ? 3 : 1;
      }
    }
  }
  // A hop counts its phase down to 0: from 3 it takes four steps at rows 12, 7, 12 and 17, from 1
  // just two, at 12 and 17. Image 2 is the landing, image 3 the figure in the air.
  const int s = state.HopPhase == 0 ? 2 : 3;
  const auto entry = static_cast<std::size_t>(s);
  state.HopColumn = static_cast<std::int16_t>(state.HopColumn + state.HopDirection);
  pictures.SpriteColumn[entry] = state.HopColumn;
  const int lift = state.HopPhase == 3 ? 1 : state.HopPhase;
  pictures.SpriteRow[entry] = static_cast<std::int16_t>(17 - 5 * lift);
  pictures.CopyRows = static_cast<std::int16_t>(ImageHeight(show, s));
  // The figure is shown only in rows 16-118 and left of column 16 plus its width.
  if (pictures.SpriteRow[entry] < 16) {
    pictures.TopSkip = static_cast<std::int16_t>(16 - pictures.SpriteRow[entry]);
    pictures.SpriteRow[entry] = 16;
    pictures.CopyRows = static_cast<std::int16_t>(pictures.CopyRows - pictures.TopSkip);
  }
  if (pictures.SpriteRow[entry] + pictures.CopyRows > 119) {
    pictures.CopyRows = static_cast<std::int16_t>(119 - pictures.SpriteRow[entry]);
  }
  if (pictures.SpriteColumn[entry] > 16) {
    // At column 18 the copy is 2 columns narrower, which holds the right edge still.
    pictures.CopyWidth =
        static_cast<std::int16_t>(ImageWidth(show, s) - pictures.SpriteColumn[entry] + 16);
  }
  Draw(show, s);
  state.HopPhase = static_cast<std::int16_t>(state.HopPhase - 1);
}

}  // namespace jubilora
