#include "pictures/sprites.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

// The helicopter crosses the village from right to left; then it flies back from the left,
// towing the recipient's name, which is uncovered one byte column behind every frame.
void VillageScene(Program& program) {
  auto& column = program.pictures.SpriteColumn;
  LoadSheet(program, "JB03.HSL", kJB03Positions, 4);
  if (program.core.PrintMode) return;
  Reveal(program);

  const int last_crossing_column = 7 - ImageWidth(program, 2);
  FillBirthdayTune(program);
  for (int k = 76; k >= last_crossing_column; k -= 3) {
    for (int frame = 0; frame < 3; ++frame) {
      column[static_cast<std::size_t>(2 + frame)] = static_cast<std::int16_t>(k - frame);
      Draw(program, 2 + frame);
      PauseFor(program, 2800);
    }
    if (k == 61) {
      Play(program, 1);
      Play(program, 2);
    }
    if (k == 37) {
      Play(program, 3);
      Play(program, 4);
    }
  }
  Finish(program);

  LoadSheet(program, "JB04.HSL", kJB04Positions, 4);
  for (int k = 3 - ImageWidth(program, 2); k <= 76; k += 4) {
    for (int s = 1; s <= 4; ++s) {
      column[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(k + s - 1);
      Draw(program, s);
      DrawBannerColumn(program, program.show.NameBanner);
      PauseFor(program, 4000);
    }
    // Whether K meets these columns depends on the towing helicopter's width.
    if (k == -17) {
      Play(program, 1);
      Play(program, 2);
    }
    if (k == 7) {
      Play(program, 3);
      Play(program, 4);
    }
  }
  Finish(program);
}

}  // namespace jubilora
