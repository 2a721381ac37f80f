#include "print/printer_trap.h"

#include "machine/error_trap.h"
#include "pacing/pacer.h"
#include "print/printer_raster.h"

namespace jubilora {
namespace {

constexpr int kPrinterChannel = 1;
constexpr int kMessageRow = 12;
constexpr int kAdviceRow = 14;
constexpr int kErrorPauses = 3;
constexpr std::int16_t kErrorPauseCount = 30000;

}  // namespace

void SendPrintout(PrintContext& print) {
  WithErrorTrap(
      [&] {
        ReadinessProbe(print);
        if (print.state.PrinterType == PrinterFamily::kNinePinGraphics) {
          PrintOkidataRaster(print);
        } else if (print.state.PrinterType == PrinterFamily::kEscP) {
          PrintOtherRaster(print);
        }
      },
      [&](int error) { PrinterErrorHandler(print, error); });
  EndPrintout(print);
}

void PrinterErrorHandler(PrintContext& print, int error) {
  Screen& screen = print.show.machine.screen();
  print.show.machine.Beep();
  screen.ClearScreen();
  if (error == kDeviceTimeout || error == kDeviceFault) {
    screen.PrintAt(kMessageRow, 1, "PRINTER OFF-LINE OR DEVICE UNAVAILABLE", true);
  }
  if (error == kOutOfPaper) screen.PrintAt(kMessageRow, 1, "PRINTER OUT OF PAPER", true);
  screen.PrintAt(kAdviceRow, 1, "CORRECT PROBLEM AND TRY AGAIN", true);
  for (int i = 0; i < kErrorPauses; ++i) {
    print.show.pacer.DelayCount = kErrorPauseCount;
    print.show.pacer.Pause();
  }
}

void EndPrintout(PrintContext& print) {
  print.show.machine.files().Close(kPrinterChannel);
  // A printout stopped at the probe never opened the channel; the printer port still hears
  // that it is over, so its bytes are not taken for the start of the next one.
  print.show.machine.printer().EndPrintout();
}

}  // namespace jubilora
