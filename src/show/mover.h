#pragma once

#include <cstdint>

#include "show/show_context.h"

namespace jubilora {

enum class MoverStepKind { kPlain, kWithHop };

// One step of the second and third scenes: draw `sprite` and pause, then move image 1 left by
// one byte column and draw it, twice, with a pause between (the third scene's hopping figure
// takes its step after the first pause).
void MoverStep(ShowContext& show, int sprite, std::int16_t pause, MoverStepKind kind);

// One step of the figure that hops left and right at random in the third scene.
void HopStep(ShowContext& show);

}  // namespace jubilora
