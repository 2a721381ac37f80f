#pragma once

#include "core/program.h"

namespace jubilora {

// Reads the greeting details from NAME.DAT or asks for them, and letters the name banner.
void EnterGreetingDetails(Program& program);

// The main menu; returns with the show frame drawn when the greeting is to be played.
void MainMenu(Program& program);

}  // namespace jubilora
