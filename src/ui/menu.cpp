#include "ui/menu.h"

#include "core/speed.h"
#include "diskmaker/disk_maker.h"
#include "pictures/position_sets.h"
#include "print/printout.h"
#include "show/lettering.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"
#include "ui/field_input.h"
#include "ui/name_file.h"

namespace jubilora {
namespace {

constexpr int kMenuPicture = 6;
constexpr int kDetailsForm = 5;
constexpr int kFirstLitEntry = 7;  // entries 1-3 lit up are images 7-9
constexpr std::int16_t kChoicePause = 30000;

// The four frame pieces, drawn uncut over the frame columns.
void DrawFrame(Program& program) {
  program.pictures.EdgeClipping = false;
  for (int piece = 1; piece <= 4; ++piece) Draw(program, piece);
  program.pictures.EdgeClipping = true;
}

// A cleared screen inside the frame: the show and the details form stand in it.
void PrepareShowFrame(Program& program) {
  program.machine.screen().ClearScreen();
  DrawFrame(program);
}

void AskDetails(Program& program) {
  UiState& ui = program.ui;
  PrepareShowFrame(program);
  Draw(program, kDetailsForm);

  ui.Details.RecipientName =
      ReadField(program, 7, 9, kNameField.max_length, kNameField.field_class);
  ui.Details.AgeText = ReadField(program, 9, 9, kAgeField.max_length, kAgeField.field_class);
}

// Menu key 4 has no entry of its own in the menu picture: it shows the opening picture again
// for the same moment the other choices take, then the menu comes back.
void ShowTitleAgain(Program& program) {
  LoadSheet(program, "JB01.HSL", kJB01Positions, 1);
  program.machine.screen().ClearScreen();
  Draw(program, 1);
}

}  // namespace

void EnterGreetingDetails(Program& program) {
  if (program.core.RunMode == RunMode::GreetingDiskMode) ReadNameFile(program);
  LoadMenuSheet(program);
  if (program.core.RunMode == RunMode::FullMode) AskDetails(program);
  DeriveAgeDigits(program.ui.Details);
  BuildNameBanner(program);
}

void MainMenu(Program& program) {
  Machine& machine = program.machine;
  for (;;) {
    program.core.PrintMode = false;
    if (program.core.RunMode == RunMode::GreetingDiskMode) break;

    program.pictures.EdgeClipping = false;
    Draw(program, kMenuPicture);
    KeyFlush(program);
    const Key key = machine.WaitKey();
    if (key == keys::Character('E') || key == keys::Character('e')) machine.EndProgram();
    const char first = key.Character();
    const int choice = first >= '0' && first <= '9' ? first - '0' : 0;
    if (choice < 1 || choice > 4) continue;
    program.ui.MenuChoice = choice;

    if (choice == 4) {
      ShowTitleAgain(program);
    } else {
      Draw(program, choice + kFirstLitEntry - 1);
    }
    PlayMenuChirp(program);
    PauseFor(program, kChoicePause);
    PauseFor(program, kChoicePause);

    if (choice == 1) break;
    if (choice == 2) RunPrintout(program);
    if (choice == 3) MakeGreetingDisk(program);
    LoadMenuSheet(program);
  }
  PrepareShowFrame(program);
}

}  // namespace jubilora
