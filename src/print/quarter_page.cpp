#include <algorithm>
#include <string>

#include "pictures/sheet_loading.h"
#include "print/print_menus.h"
#include "print/printout.h"
#include "show/script_steps.h"
#include "ui/field_input.h"
#include "video/flipped_put.h"

namespace jubilora {
namespace {

constexpr int kPictures = 5;
constexpr int kLongestLine = 16;
constexpr int kLineColumn = 24;
// How far family 1's picture moves right, away from the paper's edge.
constexpr int kFamilyOneShift = 4;

// Family 1 prints the picture inverted and 4 pixels further right; the capture takes one column
// and one row more than the picture, which come back as colour-3 edges. A picture too large for
// the shifted copy to stay on the screen is cut at the screen's edge.
void InvertAndShiftPicture(PrintContext& print, ImageBlockBytes picture) {
  Screen& screen = print.show.machine.screen();
  const int w = std::min(ImageBlockWidthBits(picture) / 2, Screen::kWidth - 1 - kFamilyOneShift);
  const int h = std::min(ImageBlockHeight(picture), Screen::kHeight - 1);
  const auto capture = print.show.pictures.state.PictureBuffer.Bytes();
  screen.GetBlock(0, 0, w, h, capture);
  screen.PutBlock(0, 0, capture, Screen::PutAction::kXor);
  screen.PutBlock(kFamilyOneShift, 0, capture, Screen::PutAction::kPreset);
}

void InvertScreen(PrintContext& print) {
  Screen& screen = print.show.machine.screen();
  const auto capture = print.show.pictures.state.PictureBuffer.Bytes();
  screen.GetBlock(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, capture);
  screen.PutBlock(0, 0, capture, Screen::PutAction::kXor);
  screen.PutBlock(0, 0, capture, Screen::PutAction::kPreset);
}

}  // namespace

void PrepareQuarterPage(PrintContext& print) {
  Screen& screen = print.show.machine.screen();
  PrintState& state = print.state;
  LoadSheet(print.show, "JB12.HSL", kJB12Positions, kPictures);
  screen.ClearScreen();
  for (int picture = 1; picture <= kPictures; ++picture) Draw(print.show, picture);
  screen.PrintAt(12, 5, "1", true);
  screen.PrintAt(12, 17, "2", true);
  screen.PrintAt(12, 25, "3", true);
  screen.PrintAt(21, 6, "4", true);
  screen.PrintAt(21, 22, "5", true);
  // No line ends on the last two rows, so the screen does not scroll.
  screen.PrintAt(24, 5, "Select graphic by pressing");
  screen.PrintAt(25, 5, "corresponding number.");
  do {
    state.PrintChoice = ReadMenuDigit(print, 25, 25);
    if (state.PrintChoice == 0) return;
  } while (state.PrintChoice > kPictures);

  screen.ClearScreen();
  const ImageBlockBytes picture =
      SheetImageBlock(print.show.pictures.state.PictureBuffer, state.PrintChoice);
  PutImageBlockFlipped(print.show.machine.screen(), 0, 0, picture);
  if (state.PrinterType == PrinterFamily::kNinePinGraphics) InvertAndShiftPicture(print, picture);

  screen.PrintAt(8, 21, "Type message below.", true);
  screen.PrintAt(9, 21, "Press ENTER after", true);
  screen.PrintAt(10, 21, "each line.", true);
  for (int row = 16; row <= 24; row += 2) {
    const std::string line =
        ReadField(print.editor, row, kLineColumn, kLongestLine, FieldClass::kPrintable);
    screen.PrintAt(row, kLineColumn, std::string(kLongestLine, ' '));
    screen.PrintAt(row, 32 - static_cast<int>(line.size()) / 2, line);
  }
  screen.FillBox(160, 0, 319, 100, 0);
  if (state.PrinterType == PrinterFamily::kEscP) InvertScreen(print);
}

}  // namespace jubilora
