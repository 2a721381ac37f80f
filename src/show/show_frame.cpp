#include "show/scenes.h"
#include "show/script_steps.h"

namespace jubilora {
namespace {

// The four frame pieces, drawn uncut over the frame columns.
void DrawFrame(ShowContext& show) {
  show.pictures.state.EdgeClipping = false;
  for (int piece = 1; piece <= 4; ++piece) Draw(show, piece);
  show.pictures.state.EdgeClipping = true;
}

}  // namespace

void PrepareShowFrame(ShowContext& show) {
  show.machine.screen().ClearScreen();
  DrawFrame(show);
}

}  // namespace jubilora
