#pragma once

#include "show/show_context.h"

namespace jubilora {

// The opening picture.
void IntroScene(ShowContext& show);

// The five scenes of the greeting show, in the order they play.
void VillageScene(ShowContext& show);
void SecondScene(ShowContext& show);
void ThirdScene(ShowContext& show);
void BakerScene(ShowContext& show);
void CandlesScene(ShowContext& show);

// The cake with the age: the second half of the baker scene, and the printout of that scene.
void CakeStage(ShowContext& show);

// A cleared screen inside the frame of the menu sheet: the show and the details form stand in it.
void PrepareShowFrame(ShowContext& show);

// Loads the frame and menu sheet again after a show.
void LoadMenuSheet(ShowContext& show);

}  // namespace jubilora
