#include "show/script_steps.h"

#include "core/speed.h"
#include "pictures/image_block.h"
#include "pictures/opening_reveal.h"
#include "pictures/scene_sheet.h"
#include "pictures/sheet_loading.h"
#include "pictures/sprites.h"
#include "show/tunes.h"

namespace jubilora {

void Trace(Program& program, const std::string& line) {
  if (program.show.trace != nullptr) program.show.trace->push_back(line);
}

void LoadSheet(Program& program, std::string_view sheet, PositionSet positions, int pairs) {
  Trace(program, "load " + std::string(sheet) + " " + std::to_string(pairs));
  LoadSceneSheet(program, sheet, positions, pairs);
}

void Draw(Program& program, int sprite) {
  PictureState& pictures = program.pictures;
  pictures.CurrentSprite = static_cast<std::int16_t>(sprite);
  if (program.show.trace != nullptr) {
    const auto s = static_cast<std::size_t>(sprite);
    Trace(program,
          "draw " + std::to_string(sprite) + " at " + std::to_string(pictures.SpriteColumn[s]) +
              "," + std::to_string(pictures.SpriteRow[s]) + " clip " +
              std::to_string(pictures.LeftSkip) + "," + std::to_string(pictures.TopSkip) + "," +
              std::to_string(pictures.CopyWidth) + "," + std::to_string(pictures.CopyRows));
  }
  DrawSprite(program);
}

void PauseFor(Program& program, std::int16_t count) {
  program.core.DelayCount = count;
  PauseAgain(program);
}

void PauseAgain(Program& program) {
  Trace(program, "pause " + std::to_string(program.core.DelayCount));
  Pause(program);
}

void Play(Program& program, int entry) {
  Trace(program, "play " + std::to_string(entry));
  PlayTune(program, entry);
}

void Finish(Program& program) {
  Trace(program, "finish");
  FinishTunes(program);
}

void Reveal(Program& program) {
  Trace(program, "reveal");
  OpeningReveal(program);
}

void Box(Program& program, int x1, int y1, int x2, int y2, int colour) {
  Trace(program, "box " + std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) +
                     "," + std::to_string(y2) + " colour " + std::to_string(colour));
  program.machine.screen().FillBox(x1, y1, x2, y2, colour);
}

int ImageWidth(const Program& program, int sprite) {
  return ImageBlockRowBytes(SheetImageBlock(program, sprite));
}

int ImageHeight(const Program& program, int sprite) {
  return ImageBlockHeight(SheetImageBlock(program, sprite));
}

}  // namespace jubilora
