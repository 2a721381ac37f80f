/*
 * Gives scene scripts their steps: a step reports a line through Trace, then hands the work to the
 * pictures, pacer, music or screen. The steps share state in the context: Draw uses the positions
 * and clip values that stand there, and PauseAgain the count left by PauseFor or Reveal.
 * ImageWidth and ImageHeight only measure and report nothing.
 */
#include "show/script_steps.h"

#include "pacing/pacer.h"
#include "pictures/scene_sheet.h"
#include "pictures/sheet_loading.h"
#include "pictures/sprites.h"
#include "show/opening_reveal.h"
#include "show/tunes.h"
#include "video/image_block.h"

namespace jubilora {

void LoadSheet(ShowContext& show, std::string_view sheet, PositionSet positions, int pairs) {
  Trace(show, [&] { return "load " + std::string(sheet) + " " + std::to_string(pairs); });
  LoadSceneSheet(show.pictures, sheet, positions, pairs);
}

void Draw(ShowContext& show, int sprite) {
  PictureState& pictures = show.pictures.state;
  pictures.CurrentSprite = static_cast<std::int16_t>(sprite);
  // The line is made before DrawSprite runs, so it shows the position and clip this draw starts
  // from.
  Trace(show, [&] {
    const auto s = static_cast<std::size_t>(sprite);
    return "draw " + std::to_string(sprite) + " at " + std::to_string(pictures.SpriteColumn[s]) +
           "," + std::to_string(pictures.SpriteRow[s]) + " clip " +
           std::to_string(pictures.LeftSkip) + "," + std::to_string(pictures.TopSkip) + "," +
           std::to_string(pictures.CopyWidth) + "," + std::to_string(pictures.CopyRows);
  });
  DrawSprite(show.pictures);
}

void PauseFor(ShowContext& show, std::int16_t count) {
  show.pacer.DelayCount = count;
  PauseAgain(show);
}

void PauseAgain(ShowContext& show) {
  Trace(show, [&] { return "pause " + std::to_string(show.pacer.DelayCount); });
  show.pacer.Pause();
}

void Play(ShowContext& show, int entry) {
  Trace(show, [&] { return "play " + std::to_string(entry); });
  PlayTune(show, entry);
}

void Finish(ShowContext& show) {
  Trace(show, [] { return "finish"; });
  FinishTunes(show);
}

void Reveal(ShowContext& show) {
  // OpeningReveal puts its strips and pauses without these steps, so a whole reveal is one line.
  Trace(show, [] { return "reveal"; });
  OpeningReveal(show);
}

void Box(ShowContext& show, int x1, int y1, int x2, int y2, int colour) {
  Trace(show, [&] {
    return "box " + std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
           std::to_string(y2) + " colour " + std::to_string(colour);
  });
  show.machine.screen().FillBox(x1, y1, x2, y2, colour);
}

// Measures the sheet in PictureBuffer now, so a width kept from before a LoadSheet belongs to the
// old sheet.
int ImageWidth(const ShowContext& show, int sprite) {
  return ImageBlockRowBytes(SheetImageBlock(show.pictures.state.PictureBuffer, sprite));
}

int ImageHeight(const ShowContext& show, int sprite) {
  return ImageBlockHeight(SheetImageBlock(show.pictures.state.PictureBuffer, sprite));
}

}  // namespace jubilora
