/*
 * Runs SendPrintout against a simulated printer that is ready, refuses the first byte or runs out
 * of paper part way, or with no printer at all. A successful run must deliver the probe bytes
 * followed by the raster of the chosen family. A failed one must stop at the refused byte, replace
 * the page with the error screen and leave file 1 closed. With a FolderPrinter the tests also
 * check which file keeps the bytes that were taken, and how the next printout is numbered.
 */
#include "print/printer_trap.h"
#include "adapters/folder_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/screen_text.h"
#include "unit/print/print_fixtures.h"

namespace jubilora {
namespace {

using test::Every;
using test::OtherStream;
using test::PrintingProgram;
using test::ReadTextCells;

constexpr std::string_view kProbe = "\x07\x0D\x0A";
constexpr std::string_view kAdvice = "CORRECT PROBLEM AND TRY AGAIN";

// A page worth printing: colour 3 everywhere, so the error screen is seen to clear it.
void ComposePage(PrintingProgram& p, int printer_type) {
  p.Screen().FillBox(0, 0, 319, 199, 3);
  p.program().print.state.PrinterType = static_cast<PrinterFamily>(printer_type);
}

std::string Row(Machine& machine, int row) {
  return ReadTextCells(machine.screen(), row, 1, 40);
}

std::string Padded(std::string_view text) {
  std::string row(text);
  // Screen rows are read as 40 cells, so the expected text needs its trailing blanks; an empty
  // text becomes a wholly blank row.
  row.resize(40, ' ');
  return row;
}

// The error screen: a beep, the message lines, the page gone, then three pauses of 30000.
void ExpectErrorScreen(test::TestMachine& t, std::string_view message, Microseconds started) {
  EXPECT_EQ(Row(t.machine, 12), Padded(message));
  EXPECT_EQ(Row(t.machine, 13), Padded(""));
  EXPECT_EQ(Row(t.machine, 14), Padded(kAdvice));
  EXPECT_EQ(t.machine.screen().ReadPixel(319, 199), 0);
  const auto& tones = t.host.Tones();
  const auto beep = std::find_if(tones.begin(), tones.end(), [&](const Tone& tone) {
    return tone.start >= started && tone.frequency_hz == 800;
  });
  // This has to stop the helper when no beep was found, because beep is dereferenced next.
  ASSERT_NE(beep, tones.end());
  // Measured from the end of the beep: 3 * 30000 = 90000 loop units, with no other time spent.
  EXPECT_EQ(t.machine.clock().Now() - beep->end, 3 * 30000 * t.machine.loop_unit());
  EXPECT_FALSE(t.machine.files().IsOpen(1));
}

struct AtProbeCase {
  const char* name;
  SimulatedPrinter::State state;
  const char* message;
};

class ErrorAtTheProbe : public ::testing::TestWithParam<AtProbeCase> {};
void PrintTo(const AtProbeCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(ErrorAtTheProbe, OnlyTheFirstByteIsTriedAndTheErrorIsShown) {
  PrintingProgram p;
  p.printer->SetState(GetParam().state);
  ComposePage(p, 1);
  const Microseconds started = p.machine().clock().Now();
  SendPrintout(p.program().print);
  // The refused byte counts as an attempt but not as received, hence one attempt and an empty
  // stream.
  EXPECT_EQ(p.printer->Attempts(), 1u);
  EXPECT_TRUE(p.printer->Received().empty());
  ExpectErrorScreen(*p.test, GetParam().message, started);
  EXPECT_EQ(p.program().pacer.DelayCount, 30000);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorAtTheProbe,
    ::testing::Values(AtProbeCase{"OffLine", SimulatedPrinter::State::kOffLine,
                                  "PRINTER OFF-LINE OR DEVICE UNAVAILABLE"},
                      AtProbeCase{"Fault", SimulatedPrinter::State::kFault,
                                  "PRINTER OFF-LINE OR DEVICE UNAVAILABLE"},
                      AtProbeCase{"PaperOut", SimulatedPrinter::State::kPaperOut,
                                  "PRINTER OUT OF PAPER"}),
    [](const ::testing::TestParamInfo<AtProbeCase>& c) { return std::string(c.param.name); });

TEST(PrinterError, PaperOutInTheMiddleOfFamilyTwoStopsAtTheFailingByte) {
  // Declared before the program so that it is destroyed after it, and the folder outlives the
  // printer that writes there.
  test::TempFolder saved;
  PrintingProgram p(std::make_unique<FolderPrinter>(saved.path()));
  // Three probe bytes and 5000 raster bytes are taken; byte 5004 is the one refused, which makes
  // 5004 attempts.
  constexpr std::size_t kTaken = 3 + 5000;
  p.printer->RunOutOfPaperAfter(kTaken);
  ComposePage(p, 2);
  const Microseconds started = p.machine().clock().Now();
  SendPrintout(p.program().print);

  // Colour 3 is sent inverted in family 2, so a full page is all 0x00 data.
  const std::string whole = std::string(kProbe) + OtherStream(Every(0x00));
  EXPECT_EQ(p.Received(), whole.substr(0, kTaken));
  EXPECT_EQ(p.printer->Attempts(), kTaken + 1);
  ExpectErrorScreen(*p.test, "PRINTER OUT OF PAPER", started);
  // What reached the printer is kept as far as it went, under a name that says so.
  EXPECT_EQ(test::ReadFileBytes(saved.path() / "PRINT001-stopped.PRN"), whole.substr(0, kTaken));
  EXPECT_FALSE(std::filesystem::exists(saved.path() / "PRINT001.PRN"));
}

TEST(PrinterError, WithoutAPrinterPortOnlyTheAdviceIsShown) {
  test::TestProgram t;
  t.machine.screen().SetScreenMode(Screen::kGraphicsMode, 1);
  t.machine.screen().FillBox(0, 0, 319, 199, 3);
  t.program.print.state.PrinterType = PrinterFamily::kEscP;
  const Microseconds started = t.machine.clock().Now();
  SendPrintout(t.program.print);
  // With no port there is no printer condition to name: row 12 stays blank, while the advice, beep
  // and pauses are the same as for other errors.
  ExpectErrorScreen(t, "", started);
}

TEST(PrinterError, TheNextPrintoutWorksOnceThePrinterIsReady) {
  test::TempFolder saved;
  PrintingProgram p(std::make_unique<FolderPrinter>(saved.path()));
  p.printer->SetState(SimulatedPrinter::State::kOffLine);
  ComposePage(p, 2);
  SendPrintout(p.program().print);

  p.printer->SetState(SimulatedPrinter::State::kReady);
  // The page has to be composed again, since the error screen of the first attempt cleared it.
  ComposePage(p, 2);
  SendPrintout(p.program().print);
  const std::string whole = std::string(kProbe) + OtherStream(Every(0x00));
  EXPECT_EQ(p.Received(), whole);
  // The off-line attempt delivered no bytes and so used up no number: the good printout is still
  // PRINT001.
  EXPECT_EQ(test::ReadFileBytes(saved.path() / "PRINT001.PRN"), whole);
  EXPECT_FALSE(p.machine().files().IsOpen(1));
  EXPECT_EQ(Row(p.machine(), 14), std::string(40, '?'));  // the page, not the error screen
}

TEST(PrinterError, BytesTakenBeforeAnErrorAtTheProbeStayInTheirOwnPrintout) {
  test::TempFolder saved;
  PrintingProgram p(std::make_unique<FolderPrinter>(saved.path()));
  // The bell is taken and the carriage return refused. That single byte is enough to claim number
  // 001, so the next printout becomes PRINT002.
  p.printer->RunOutOfPaperAfter(1);
  ComposePage(p, 2);
  SendPrintout(p.program().print);

  p.printer->SetState(SimulatedPrinter::State::kReady);
  // Lifts the limit to 1048576 bytes, far above the 32976 of a whole family 2 printout.
  p.printer->RunOutOfPaperAfter(1 << 20);
  ComposePage(p, 2);
  SendPrintout(p.program().print);
  EXPECT_EQ(test::ReadFileBytes(saved.path() / "PRINT001-stopped.PRN"), "\x07");
  EXPECT_EQ(test::ReadFileBytes(saved.path() / "PRINT002.PRN"),
            std::string(kProbe) + OtherStream(Every(0x00)));
}

TEST(SendPrintout, FamilyOneFollowsTheProbe) {
  PrintingProgram p;
  ComposePage(p, 1);
  SendPrintout(p.program().print);
  // Family 1 does not invert, so the same colour 3 page is all 0xFF here.
  EXPECT_EQ(p.Received(), std::string(kProbe) + test::OkidataStream(Every(0xFF)));
  EXPECT_FALSE(p.machine().files().IsOpen(1));
}

}  // namespace
}  // namespace jubilora
