#pragma once

#include <string_view>

#include "show/show_context.h"

namespace jubilora {

// The chirp the main menu plays when a choice is accepted.
constexpr std::string_view kMenuChirp = "O4A#64B64";

// Fill the Tunes entries a scene plays: the birthday tune (entries 1-4, VillageScene and
// BakerScene), SecondScene's six and ThirdScene's eight strings.
void FillBirthdayTune(ShowContext& show);
void FillSecondSceneTunes(ShowContext& show);
void FillThirdSceneTunes(ShowContext& show);

// Hands entry `entry` (1-8) of Tunes to the music service.
void PlayTune(ShowContext& show, int entry);

// Plays TuneFinish: returns when the music queued before it has ended.
void FinishTunes(ShowContext& show);

void PlayMenuChirp(ShowContext& show);

}  // namespace jubilora
