#include "core/main_cycle.h"

#include "core/main_menu.h"
#include "machine/error_trap.h"
#include "show/name_file.h"
#include "show/scenes.h"
#include "video/graphics_screen.h"

namespace jubilora {
namespace {

// Opens the file for reading under an error trap; any failure only skips `on_success`.
template <typename OnSuccess>
void Probe(FileChannels& files, const char* name, OnSuccess on_success) {
  const auto ignore = [](int) {};
  WithErrorTrap(
      [&] {
        files.OpenInput(1, name);
        on_success();
      },
      ignore);
  WithErrorTrap([&] { files.Close(1); }, ignore);
}

}  // namespace

void StartUp(Program& program) {
  program.pacer.CalibrateSpeed();

  Screen& screen = program.machine.screen();
  SetGraphicsScreen(screen);
  screen.ClearScreen();

  CoreState& core = program.core;
  program.show.state.TuneFinish = "MFP8";
  core.RunMode = RunMode::FullMode;
  program.show.state.PrintMode = false;

  FileChannels& files = program.machine.files();
  // A NAME.DAT with nothing before its end-of-file mark holds no details: the disk maker leaves
  // it so while it makes a greeting disk over an old one, until every sheet is copied.
  Probe(files, kNameFile, [&] {
    files.ReadDelimited(1);
    core.RunMode = RunMode::GreetingDiskMode;
  });
  Probe(files, "A:JB12.HSL", [&] { core.RunMode = RunMode::FullMode; });
}

void MainCycle(Program& program) {
  for (;;) {
    MainMenu(program);
    VillageScene(program.show);
    SecondScene(program.show);
    ThirdScene(program.show);
    BakerScene(program.show);
    CandlesScene(program.show);
    LoadMenuSheet(program.show);
    if (program.core.RunMode != RunMode::FullMode) program.machine.EndProgram();
  }
}

void RunProgram(Program& program) {
  StartUp(program);
  IntroScene(program.show);
  EnterGreetingDetails(program);
  MainCycle(program);
}

}  // namespace jubilora
