#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pictures/position_sets.h"
#include "show/show_context.h"

namespace jubilora {

// The steps every scene script is made of. Each one tells the show's observer (when one
// watches) what it did, so a scene can be checked step by step against its script.

// LoadSceneSheet with the sheet's own position set.
void LoadSheet(ShowContext& show, std::string_view sheet, PositionSet positions, int pairs);
// CurrentSprite = s, then DrawSprite.
void Draw(ShowContext& show, int sprite);
// DelayCount = count, then Pause.
void PauseFor(ShowContext& show, std::int16_t count);
// Pause again with DelayCount as it stands.
void PauseAgain(ShowContext& show);
// Hands Tunes entry `entry` to the music service.
void Play(ShowContext& show, int entry);
// TuneFinish: waits for the background music to end.
void Finish(ShowContext& show);
// Uncovers image 1 of the loaded sheet from the centre.
void Reveal(ShowContext& show);
// A filled box in pixels, both corners included.
void Box(ShowContext& show, int x1, int y1, int x2, int y2, int colour);
// Width of image s of the loaded sheet in byte columns, and its height in rows.
int ImageWidth(const ShowContext& show, int sprite);
int ImageHeight(const ShowContext& show, int sprite);
// Tells the observer, if one watches, of a step: `describe` makes its line only then.
template <typename Describe>
void Trace(ShowContext& show, Describe describe) {
  if (show.observer != nullptr) show.observer->ScriptStep(describe());
}

}  // namespace jubilora
