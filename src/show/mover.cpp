#include "show/mover.h"

#include "show/script_steps.h"

namespace jubilora {
namespace {

void DrawMover(Program& program) {
  ShowState& show = program.show;
  program.pictures.SpriteColumn[1] = show.MoverColumn;
  show.MoverColumn = static_cast<std::int16_t>(show.MoverColumn - 1);
  Draw(program, 1);
}

}  // namespace

void MoverStep(Program& program, int sprite, std::int16_t pause, MoverStepKind kind) {
  Draw(program, sprite);
  PauseFor(program, pause);
  if (kind == MoverStepKind::kWithHop) HopStep(program);
  DrawMover(program);
  PauseAgain(program);
  DrawMover(program);
}

void HopStep(Program& program) {
  ShowState& show = program.show;
  PictureState& pictures = program.pictures;
  if (show.HopPhase < 0) {
    if (show.HopColumn < 3) {
      show.HopDirection = 1;
      show.HopPhase = 3;
    } else if (show.HopColumn > 16) {
      show.HopDirection = -1;
      show.HopPhase = 3;
    } else {
      show.HopDirection = program.machine.RandomNumber() > 0.5 ? -1 : 1;
      if ((show.HopColumn == 3 && show.HopDirection == -1) ||
          (show.HopColumn == 16 && show.HopDirection == 1)) {
        show.HopPhase = 3;
      } else {
        show.HopPhase = program.machine.RandomNumber() > 0.5 ? 3 : 1;
      }
    }
  }
  const int s = show.HopPhase == 0 ? 2 : 3;
  const auto entry = static_cast<std::size_t>(s);
  show.HopColumn = static_cast<std::int16_t>(show.HopColumn + show.HopDirection);
  pictures.SpriteColumn[entry] = show.HopColumn;
  const int lift = show.HopPhase == 3 ? 1 : show.HopPhase;
  pictures.SpriteRow[entry] = static_cast<std::int16_t>(17 - 5 * lift);
  pictures.CopyRows = static_cast<std::int16_t>(ImageHeight(program, s));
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
    pictures.CopyWidth =
        static_cast<std::int16_t>(ImageWidth(program, s) - pictures.SpriteColumn[entry] + 16);
  }
  Draw(program, s);
  show.HopPhase = static_cast<std::int16_t>(show.HopPhase - 1);
}

}  // namespace jubilora
