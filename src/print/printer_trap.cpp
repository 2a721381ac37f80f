#include "print/printer_trap.h"

#include "core/speed.h"
#include "platform/error_trap.h"
#include "print/printer_raster.h"

namespace jubilora {
namespace {

constexpr int kPrinterChannel = 1;
constexpr int kMessageRow = 12;
constexpr int kAdviceRow = 14;
constexpr int kErrorPauses = 3;
constexpr std::int16_t kErrorPauseCount = 30000;

}  // namespace

void SendPrintout(Program& program) {
  WithErrorTrap(
      [&] {
        ReadinessProbe(program);
        if (program.print.PrinterType == 1) {
          PrintOkidataRaster(program);
        } else if (program.print.PrinterType == 2) {
          PrintOtherRaster(program);
        }
      },
      [&](int error) { PrinterErrorHandler(program, error); });
  EndPrintout(program);
}

void PrinterErrorHandler(Program& program, int error) {
  Screen& screen = program.machine.screen();
  program.machine.Beep();
  screen.ClearScreen();
  if (error == kDeviceTimeout || error == kDeviceFault) {
    screen.PrintAt(kMessageRow, 1, "PRINTER OFF-LINE OR DEVICE UNAVAILABLE", true);
  }
  if (error == kOutOfPaper) screen.PrintAt(kMessageRow, 1, "PRINTER OUT OF PAPER", true);
  screen.PrintAt(kAdviceRow, 1, "CORRECT PROBLEM AND TRY AGAIN", true);
  for (int i = 0; i < kErrorPauses; ++i) {
    program.core.DelayCount = kErrorPauseCount;
    Pause(program);
  }
}

void EndPrintout(Program& program) {
  program.machine.files().Close(kPrinterChannel);
  // A printout stopped at the probe never opened the channel; the printer port still hears
  // that it is over, so its bytes are not taken for the start of the next one.
  program.machine.printer().EndPrintout();
}

}  // namespace jubilora
