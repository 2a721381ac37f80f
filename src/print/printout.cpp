/*
 * Leads the user through the print menus, composes a full page on the screen and has that screen
 * sent to the printer. The answers travel in print.state: AskPrinterType stores the family, and
 * AskPrintout leaves a PrintChoice whose 0 stops RunPrintout before anything is sent. The screen
 * is itself the page, so instructions shown during composition must be covered again before
 * SendPrintout.
 */
#include "print/printout.h"

#include <string>

#include "print/print_menus.h"
#include "print/printer_trap.h"
#include "show/lettering.h"
#include "show/scenes.h"
#include "show/script_steps.h"
#include "ui/field_input.h"

namespace jubilora {
namespace {

constexpr MenuLine kPrinterTypeMenu[] = {
    {5, 3, "1 - Okidata 92 without Plug & Play"},
    {7, 3, "2 - Other"},
    {15, 1, "Press 1 if you have an OKIDATA 92"},
    {16, 1, "without the IBM Plug & Play option. "},
    {17, 1, "Press 2 if you have any of the other"},
    {18, 1, "printers listed on the package."},
};

constexpr MenuLine kPageSizeMenu[] = {
    {5, 9, "1 - Full Page Printout"},
    {7, 9, "2 - 1/4 Page Printout"},
    {15, 1, "Press 1 to print one of the full screen"},
    {16, 1, "graphics from the program or press 2"},
    {17, 1, "to print one of the selected 1/4 screen"},
    {18, 1, "graphics from the program."},
};

constexpr MenuLine kSceneMenu[] = {
    {1, 10, "Full Page Printouts"},       {5, 9, "1 - Village with Helicopter"},
    {7, 9, "2 - Baker with Cake"},        {9, 9, "3 - HAPPY BIRTHDAY Candles"},
    {17, 5, "Select option by pressing"}, {18, 5, "corresponding number."},
};

constexpr int kLongestMessage = 35;
constexpr int kMessageRow = 24;

// The scene on a full page: its own sheet loaded by its set-up step, then its pictures.
void DrawFullPageScene(PrintContext& print, int scene) {
  switch (scene) {
    case 1:
      VillageScene(print.show);
      Draw(print.show, 1);
      Draw(print.show, 2);
      break;
    case 2:
      // With PrintMode set, CakeStage only loads the sheet and returns, so the picture and the age
      // are drawn here.
      CakeStage(print.show);
      Draw(print.show, 1);
      DrawAgeDigits(print.show);
      break;
    case 3:
      CandlesScene(print.show);
      Draw(print.show, 1);
      Draw(print.show, 2);
      LetterName(print.show);
      break;
    default:
      break;
  }
}

void ComposeFullPage(PrintContext& print, int scene) {
  Screen& screen = print.show.machine.screen();
  screen.ClearScreen();
  print.show.pictures.state.EdgeClipping = false;
  // The frame pieces of the menu sheet, which is the one loaded when the printout starts.
  for (int piece = 1; piece <= 4; ++piece) Draw(print.show, piece);
  DrawFullPageScene(print, scene);

  screen.PrintAt(1, 3, "Type message in box and press ENTER", true);
  screen.FillBox(14, 182, 306, 193, 0);
  screen.DrawBox(14, 182, 306, 193, 3);
  const std::string message =
      ReadField(print.editor, kMessageRow, 3, kLongestMessage, FieldClass::kPrintable);

  // The menu sheet's top and left frame pieces cover the instruction again.
  LoadMenuSheet(print.show);
  Draw(print.show, 1);
  Draw(print.show, 2);

  // Blanking the whole field first keeps remains of the typed text from showing beside the centred
  // copy.
  screen.PrintAt(kMessageRow, 3, std::string(kLongestMessage, ' '));
  // Centred on column 20: 35 characters start at 20 - 17 = 3, the field's own first column, and 10
  // characters start at 15.
  screen.PrintAt(kMessageRow, 20 - static_cast<int>(message.size()) / 2, message);
}

}  // namespace

void RunPrintout(PrintContext& print) {
  // Set before a scene is composed, because CakeStage would otherwise play its whole animation.
  print.show.state.PrintMode = true;
  print.state.PrintChoice = 0;
  // The family comes first because PrepareQuarterPage composes the page differently for each.
  AskPrinterType(print);
  AskPrintout(print);
  if (print.state.PrintChoice == 0) return;
  SendPrintout(print);
}

void AskPrinterType(PrintContext& print) {
  ShowMenu(print, kPrinterTypeMenu);
  int family = 0;
  // An empty answer reads as 0 and asks again, so this menu has no way to cancel.
  do {
    family = AskOption(print, 20, 9);
  } while (family != 1 && family != 2);
  // The loop lets through just 1 and 2, the values of kNinePinGraphics and kEscP.
  print.state.PrinterType = static_cast<PrinterFamily>(family);
}

void AskPrintout(PrintContext& print) {
  PrintState& state = print.state;
  ShowMenu(print, kPageSizeMenu);
  int size = 0;
  do {
    size = AskOption(print, 20, 9);
  } while (size != 1 && size != 2);
  // The quarter page is a card; the printer's folder draws where it folds.
  print.show.machine.printer().ExpectCard(size == 2);
  if (size == 2) {
    PrepareQuarterPage(print);
    return;
  }

  ShowMenu(print, kSceneMenu);
  // 0 or an empty answer cancels, 4 to 9 ask again, and 1 to 3 stay in PrintChoice as the scene.
  do {
    state.PrintChoice = AskOption(print, 20, 5);
    if (state.PrintChoice == 0) return;
  } while (state.PrintChoice > 3);
  ComposeFullPage(print, state.PrintChoice);
}

}  // namespace jubilora
