#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/program.h"
#include "pictures/position_sets.h"

namespace jubilora {

// The steps every scene script is made of. Each one tells the show's trace (when a test has
// attached one) what it did, so a scene can be checked step by step against its script.

// LoadSceneSheet with the sheet's own position set.
void LoadSheet(Program& program, std::string_view sheet, PositionSet positions, int pairs);
// CurrentSprite = s, then DrawSprite.
void Draw(Program& program, int sprite);
// DelayCount = count, then Pause.
void PauseFor(Program& program, std::int16_t count);
// Pause again with DelayCount as it stands.
void PauseAgain(Program& program);
// Hands Tunes entry `entry` to the music service.
void Play(Program& program, int entry);
// TuneFinish: waits for the background music to end.
void Finish(Program& program);
// Uncovers image 1 of the loaded sheet from the centre.
void Reveal(Program& program);
// A filled box in pixels, both corners included.
void Box(Program& program, int x1, int y1, int x2, int y2, int colour);
// Width of image s of the loaded sheet in byte columns, and its height in rows.
int ImageWidth(const Program& program, int sprite);
int ImageHeight(const Program& program, int sprite);
// Adds a line to the trace, if one is attached.
void Trace(Program& program, const std::string& line);

}  // namespace jubilora
