// Steps whose subsystems are not built yet. Each one moves to its own subsystem when that is
// built; until then the program runs through them.
#include "show/scenes.h"
#include "ui/menu.h"

namespace jubilora {

void IntroScene(Program&) {}
void VillageScene(Program&) {}
void SecondScene(Program&) {}
void ThirdScene(Program&) {}
void BakerScene(Program&) {}
void CandlesScene(Program&) {}
void LoadMenuSheet(Program&) {}
void EnterGreetingDetails(Program&) {}

// Until the menu exists: in FullMode wait for a key, where E or e ends the program and any
// other key plays the (empty) show.
void MainMenu(Program& program) {
  Machine& machine = program.machine;
  program.core.PrintMode = false;
  if (program.core.RunMode != RunMode::FullMode) return;
  while (!machine.PollKey().empty()) {
  }
  const Key key = machine.WaitKey();
  if (key == "E" || key == "e") machine.EndProgram();
}

}  // namespace jubilora
