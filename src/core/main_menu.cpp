/*
 * Fills in the recipient's details, then runs the menu loop that stands before each show.
 * EnterGreetingDetails comes first and leaves the menu sheet loaded, which the first Draw in
 * MainMenu depends on. Choice 1 goes on to the show frame, while the other choices do their work,
 * reload the sheet and ask again.
 */
#include "core/main_menu.h"

#include "diskmaker/disk_maker.h"
#include "pictures/position_sets.h"
#include "print/printout.h"
#include "show/lettering.h"
#include "show/name_file.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "show/tunes.h"
#include "ui/details_form.h"
#include "ui/field_input.h"

namespace jubilora {
namespace {

constexpr int kMenuPicture = 6;
constexpr int kFirstLitEntry = 7;  // entries 1-3 lit up are images 7-9
constexpr std::int16_t kChoicePause = 30000;

// Menu key 4 has no entry of its own in the menu picture: it shows the opening picture again
// for the same moment the other choices take, then the menu comes back.
void ShowTitleAgain(ShowContext& show) {
  LoadSheet(show, "JB01.HSL", kJB01Positions, 1);
  show.machine.screen().ClearScreen();
  Draw(show, 1);
}

}  // namespace

void EnterGreetingDetails(Program& program) {
  if (program.core.RunMode == RunMode::GreetingDiskMode) {
    ReadNameFile(program.machine.files(), program.details);
  }
  LoadMenuSheet(program.show);
  if (program.core.RunMode == RunMode::FullMode) {
    AskDetails(program.show, program.fields, program.details);
  }
  DeriveAgeDigits(program.details);
  BuildNameBanner(program.show);
}

void MainMenu(Program& program) {
  Machine& machine = program.machine;
  ShowContext& show = program.show;
  for (;;) {
    show.state.PrintMode = false;
    if (program.core.RunMode == RunMode::GreetingDiskMode) break;

    program.pictures.state.EdgeClipping = false;
    Draw(show, kMenuPicture);
    // Keys typed during the show or a copy would otherwise be taken as a menu choice.
    KeyFlush(machine);
    const Key key = machine.WaitKey();
    if (key == keys::Character('E') || key == keys::Character('e')) machine.EndProgram();
    const char first = key.Character();
    // A key that is no digit becomes 0 and fails the range check, as 7 does, so MenuChoice keeps
    // its value.
    const int choice = first >= '0' && first <= '9' ? first - '0' : 0;
    if (choice < 1 || choice > 4) continue;
    program.core.MenuChoice = choice;

    if (choice == 4) {
      ShowTitleAgain(show);
    } else {
      Draw(show, choice + kFirstLitEntry - 1);
    }
    PlayMenuChirp(show);
    PauseFor(show, kChoicePause);
    PauseFor(show, kChoicePause);

    if (choice == 1) break;
    if (choice == 2) RunPrintout(program.print);
    if (choice == 3) MakeGreetingDisk(show, program.fields);
    // Choice 3 copies files through PictureBuffer and choice 4 loads another sheet, so the menu's
    // images must be loaded again before the next Draw.
    LoadMenuSheet(show);
  }
  PrepareShowFrame(show);
}

}  // namespace jubilora
