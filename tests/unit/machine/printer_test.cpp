/*
 * Follows bytes from a printer channel or a direct printer call to a simulated printer, and checks
 * the errors that come back when the device fails. The shared fixture wraps a printer that saves
 * into a temporary folder inside one that records what it accepts, so a test can compare either
 * the raw bytes or the saved files. Tests that print through a channel close it before they look
 * at the result. The status table and the simulated faults check the two halves of error
 * reporting: status bits to error number, and how far a write gets before it stops.
 */
#include "machine/printer.h"

#include <gtest/gtest.h>

#include "support/device_errors.h"

#include "adapters/folder_printer.h"
#include "machine/device_error.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

using test::ErrorOf;

struct Printed {
  test::TempFolder folder;
  SimulatedPrinter* printer = nullptr;
  std::unique_ptr<test::TestMachine> machine;

  Printed() {
    MachineOptions options;
    auto simulated =
        std::make_unique<SimulatedPrinter>(std::make_unique<FolderPrinter>(folder.path()));
    // The plain pointer has to be taken before ownership moves into the options. The machine then
    // owns the printer, so the pointer is valid only while the machine lives.
    printer = simulated.get();
    options.printer = std::move(simulated);
    machine = std::make_unique<test::TestMachine>("", std::move(options));
  }
  std::string Bytes() const {
    const auto& received = printer->Received();
    return std::string(received.begin(), received.end());
  }
};

TEST(PrinterChannel, WidthTwoFiftyFivePassesBytesAndEndsLinesWithCarriageReturn) {
  Printed p;
  FileChannels& files = p.machine->machine.files();
  files.OpenPrinter(1);
  files.SetWidth(1, 255);
  const std::string long_line(300, 'x');
  files.Print(1, long_line, true);
  // The explicit length 4 keeps the zero byte: built from the literal alone, the string would end
  // after 0x1B and K.
  files.Print(1,
              std::string("\x1B"
                          "K\x00\x01",
                          4),
              false);
  files.Close(1);
  EXPECT_EQ(p.Bytes(), long_line + "\r" +
                           std::string("\x1B"
                                       "K\x00\x01",
                                       4));
}

// 81 characters give 80, a line break, the one left over, and then the line end that Print was
// asked for.
TEST(PrinterChannel, DefaultWidthBreaksLinesAt80) {
  Printed p;
  FileChannels& files = p.machine->machine.files();
  files.OpenPrinter(1);
  files.Print(1, std::string(81, 'y'), true);
  files.Close(1);
  EXPECT_EQ(p.Bytes(), std::string(80, 'y') + "\r\ny\r\n");
}

TEST(PrinterLine, EndsWithCarriageReturnAndLineFeed) {
  Printed p;
  p.machine->machine.printer().PrinterLine("HELLO");
  EXPECT_EQ(p.Bytes(), "HELLO\r\n");
}

TEST(PrinterChannel, EachPrintoutIsSavedAsItsOwnFile) {
  Printed p;
  FileChannels& files = p.machine->machine.files();
  for (const char* text : {"ONE", "TWO"}) {
    files.OpenPrinter(1);
    files.SetWidth(1, 255);
    files.Print(1, text, false);
    files.Close(1);
  }
  EXPECT_EQ(test::ReadFileBytes(p.folder.path() / "PRINT001.PRN"), "ONE");
  EXPECT_EQ(test::ReadFileBytes(p.folder.path() / "PRINT002.PRN"), "TWO");
}

struct StatusCase {
  PrinterStatus status;
  int error;
};

class PrinterStatusRules : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PrinterStatusRules, StatusBitsGiveTheError) {
  EXPECT_EQ(PrinterStatusError(GetParam().status).value_or(0), GetParam().error);
}

// Paper out alone is no error; together with the I/O error bit it selects kOutOfPaper instead of
// kDeviceFault.
INSTANTIATE_TEST_SUITE_P(
    Table, PrinterStatusRules,
    ::testing::Values(StatusCase{{}, 0}, StatusCase{{.paper_out = true}, 0},
                      StatusCase{{.io_error = true}, kDeviceFault},
                      StatusCase{{.io_error = true, .paper_out = true}, kOutOfPaper},
                      StatusCase{{.time_out = true}, kDeviceTimeout}),
    [](const ::testing::TestParamInfo<StatusCase>& row) {
      const PrinterStatus& s = row.param.status;
      return std::string(s.time_out ? "time_out_" : "") + (s.io_error ? "io_error_" : "") +
             (s.paper_out ? "paper_out_" : "") + "error_" + std::to_string(row.param.error);
    });

// The refused byte counts as an attempt although it is not received.
TEST(SimulatedPrinter, OffLineStopsAtTheFirstByte) {
  Printed p;
  p.printer->SetState(SimulatedPrinter::State::kOffLine);
  EXPECT_EQ(ErrorOf([&] { p.machine->machine.printer().Write("ABC"); }), kDeviceTimeout);
  EXPECT_EQ(p.printer->Attempts(), 1u);
  EXPECT_TRUE(p.printer->Received().empty());
}

// A and B are accepted and C fails on the third attempt, so D is never sent.
TEST(SimulatedPrinter, PaperRunsOutAfterNBytes) {
  Printed p;
  p.printer->RunOutOfPaperAfter(2);
  EXPECT_EQ(ErrorOf([&] { p.machine->machine.printer().Write("ABCD"); }), kOutOfPaper);
  EXPECT_EQ(p.Bytes(), "AB");
  EXPECT_EQ(p.printer->Attempts(), 3u);
}

// A failed open must also leave channel 1 closed.
TEST(PrinterPort, NoPortRaises68ForEveryUse) {
  test::TestMachine t;  // no printer destination
  EXPECT_EQ(ErrorOf([&] { t.machine.printer().PrinterLine("X"); }), kDeviceUnavailable);
  EXPECT_EQ(ErrorOf([&] { t.machine.files().OpenPrinter(1); }), kDeviceUnavailable);
  EXPECT_FALSE(t.machine.files().IsOpen(1));
}

}  // namespace
}  // namespace jubilora
