#pragma once

#include "core/program.h"

namespace jubilora {

// The opening picture.
void IntroScene(Program& program);

// The five scenes of the greeting show, in the order they play.
void VillageScene(Program& program);
void SecondScene(Program& program);
void ThirdScene(Program& program);
void BakerScene(Program& program);
void CandlesScene(Program& program);

// The cake with the age: the second half of the baker scene, and the printout of that scene.
void CakeStage(Program& program);

// Loads the frame and menu sheet again after a show.
void LoadMenuSheet(Program& program);

}  // namespace jubilora
