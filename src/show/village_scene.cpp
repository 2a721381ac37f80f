#include "pictures/sprites.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"

namespace jubilora {

// The helicopter crosses the village from right to left; then it flies back from the left,
// towing the recipient's name, which is uncovered one byte column behind every frame.
void VillageScene(ShowContext& show) {
  auto& column = show.pictures.state.SpriteColumn;
  LoadSheet(show, "JB03.HSL", kJB03Positions, 4);
  if (show.state.PrintMode) return;
  Reveal(show);

  const int last_crossing_column = 7 - ImageWidth(show, 2);
  FillBirthdayTune(show);
  for (int k = 76; k >= last_crossing_column; k -= 3) {
    for (int frame = 0; frame < 3; ++frame) {
      column[static_cast<std::size_t>(2 + frame)] = static_cast<std::int16_t>(k - frame);
      Draw(show, 2 + frame);
      PauseFor(show, 2800);
    }
    if (k == 61) {
      Play(show, 1);
      Play(show, 2);
    }
    if (k == 37) {
      Play(show, 3);
      Play(show, 4);
    }
  }
  Finish(show);

  LoadSheet(show, "JB04.HSL", kJB04Positions, 4);
  for (int k = 3 - ImageWidth(show, 2); k <= 76; k += 4) {
    for (int s = 1; s <= 4; ++s) {
      column[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(k + s - 1);
      Draw(show, s);
      DrawBannerColumn(show.pictures, show.state.NameBanner);
      PauseFor(show, 4000);
    }
    // Whether K meets these columns depends on the towing helicopter's width.
    if (k == -17) {
      Play(show, 1);
      Play(show, 2);
    }
    if (k == 7) {
      Play(show, 3);
      Play(show, 4);
    }
  }
  Finish(show);
}

}  // namespace jubilora
