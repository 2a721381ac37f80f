/*
 * Checks the printer that writes straight to a device file, and the rules that turn device trouble
 * into the program's errors. A pseudo-terminal plays a working printer, /dev/full one without
 * paper, and files, links and a FIFO play paths that must be refused. Most tests go through a
 * PrinterPort, where bytes are gathered into chunks, so an error shows either in the write that
 * fills a chunk or in EndPrintout. The tables below them check the mapping of port lines and errno
 * values, and the parsing of the --printer option.
 */
#include "adapters/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/device_errors.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/command_line.h"
#include "machine/device_error.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

using test::ErrorOf;

// A terminal's other end stands in for a printer: a character device whose bytes the test reads,
// passed through raw, and which takes no more once nobody reads it.
class Terminal {
 public:
  // A failure to obtain or unlock the terminal returns before device_ is set, which is why the
  // tests first assert that the path is not empty. O_NOCTTY keeps the terminal from becoming the
  // controlling terminal of the test process.
  Terminal() : reader_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (!reader_ || ::grantpt(reader_.get()) != 0 || ::unlockpt(reader_.get()) != 0) return;
    device_ = ::ptsname(reader_.get());
    // Held open, so the line stays set up between the printer's opens.
    held_ = UniqueFd(::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    // With a terminal's default settings a line feed would reach the reader as CR LF, and the
    // comparison of bytes would fail.
    termios raw{};
    if (!held_ || ::tcgetattr(held_.get(), &raw) != 0) return;
    ::cfmakeraw(&raw);
    ::tcsetattr(held_.get(), TCSANOW, &raw);
  }
  const std::filesystem::path& device() const { return device_; }
  // Blocks until `count` bytes have come. Since held_ keeps the other end open, no end of file
  // arrives, so asking for more than was sent would hang the test.
  std::string Read(std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
      // One read may deliver less than was asked for, so the loop goes on from where the last one
      // stopped.
      const ssize_t now = ::read(reader_.get(), bytes.data() + got, count - got);
      if (now <= 0) break;
      got += static_cast<std::size_t>(now);
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  UniqueFd reader_;
  UniqueFd held_;
  std::filesystem::path device_;
};

TEST(DevicePrinter, EveryPrintoutGoesToTheDeviceUnchanged) {
  const Terminal terminal;
  ASSERT_FALSE(terminal.device().empty());
  PrinterPort port(std::make_unique<DevicePrinter>(terminal.device()));
  // More than one chunk, with every byte value in it.
  std::string first;
  // The cast keeps the low eight bits, so the 1280 bytes run through 0 to 255 five times. They are
  // read back only after EndPrintout, so the terminal has to hold them all until then.
  for (int i = 0; i < 5 * 256; ++i) first += static_cast<char>(i);
  port.Write(first);
  port.EndPrintout();
  EXPECT_EQ(terminal.Read(first.size()), first);
  port.PrinterLine("\x07");
  port.EndPrintout();
  // PrinterLine adds CR LF to its text, which makes three bytes of one. That they arrive also
  // shows that the port works again after a finished printout.
  EXPECT_EQ(terminal.Read(3), "\x07\r\n");
}

// A printer that takes no more is waited for, but not past the program's stop signal: the wait
// ends as a time-out.
TEST(DevicePrinter, AWaitForAPrinterEndsWhenTheProgramIsStopped) {
  const Terminal terminal;
  ASSERT_FALSE(terminal.device().empty());
  int asked = 0;
  // The signal answers no three times and yes on the fourth call. A count of exactly 4 below
  // proves that the printer kept waiting while the answer was no and did not ask again after the
  // yes.
  PrinterPort port(std::make_unique<DevicePrinter>(terminal.device(), [&] { return ++asked > 3; }));
  // Far more than the terminal holds while nobody reads.
  EXPECT_EQ(ErrorOf([&] { port.Write(std::string(1 << 20, 'x')); }), kDeviceTimeout);
  EXPECT_EQ(asked, 4);
}

// Only a character device is a printer: nothing is written into a file, even through a link,
// and a FIFO without a reader does not hold the open.
struct NotADeviceCase {
  const char* name;
  // Called with the folder in which victim.txt already exists; returns the path to hand to the
  // printer.
  std::function<std::filesystem::path(test::TempFolder&)> make;
};

class NotADevice : public ::testing::TestWithParam<NotADeviceCase> {};
// GoogleTest finds this by argument type and prints the name in messages instead of the raw bytes
// of the struct.
void PrintTo(const NotADeviceCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(NotADevice, IsAPrinterOffLine) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Write("victim.txt", "kept");
  const std::filesystem::path path = GetParam().make(folder);
  PrinterPort port(std::make_unique<DevicePrinter>(path));
  // The refusal comes with the first line printed, not at the end. EndPrintout then stays quiet,
  // so one failure is not raised twice.
  EXPECT_EQ(ErrorOf([&] { port.PrinterLine("\x07"); }), kDeviceTimeout);
  EXPECT_NO_THROW(port.EndPrintout());
  EXPECT_EQ(test::ReadFileBytes(file), "kept");
}

INSTANTIATE_TEST_SUITE_P(Table, NotADevice,
                         ::testing::Values(NotADeviceCase{"RegularFile",
                                                          [](test::TempFolder& folder) {
                                                            return folder.path() / "victim.txt";
                                                          }},
                                           NotADeviceCase{"LinkToAFile",
                                                          [](test::TempFolder& folder) {
                                                            const auto link = folder.path() / "lp0";
                                                            std::filesystem::create_symlink(
                                                                folder.path() / "victim.txt", link);
                                                            return link;
                                                          }},
                                           NotADeviceCase{"FifoWithoutReader",
                                                          [](test::TempFolder& folder) {
                                                            // An ordinary open of a FIFO for writing waits until
                                                            // somebody opens it for reading, which nobody does
                                                            // here; a printer that opened it that way would hang
                                                            // the test.
                                                            const auto fifo =
                                                                folder.path() / "fifo";
                                                            ::mkfifo(fifo.c_str(), 0600);
                                                            return fifo;
                                                          }}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(DevicePrinter, ADeviceThatCannotBeOpenedIsOffLine) {
  test::TempFolder folder;
  PrinterPort port(std::make_unique<DevicePrinter>(folder.path() / "usb" / "lp0"));
  EXPECT_EQ(ErrorOf([&] { port.PrinterLine("\x07"); }), kDeviceTimeout);
  EXPECT_NO_THROW(port.EndPrintout());
  // The parent folder is missing too, and trying to open the device must not create it.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "usb"));
}

// /dev/full refuses every write for want of space, as the parallel port driver refuses a
// printer without paper.
class FullDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  }
};

TEST_F(FullDevice, AFullChunkReportsPaperOutAtTheByteThatCompletesIt) {
  auto device = std::make_unique<DevicePrinter>("/dev/full");
  // The simulated printer sits between port and device only to count the bytes on their way
  // through.
  auto counting = std::make_unique<SimulatedPrinter>(std::move(device));
  SimulatedPrinter& printer = *counting;
  PrinterPort port(std::move(counting));
  EXPECT_EQ(ErrorOf([&] { port.Write(std::string(2 * DevicePrinter::kChunk, 'x')); }), kOutOfPaper);
  // Two chunks were offered, but the device is first written to when byte number kChunk completes
  // the first one. The count stops there, so nothing of the second chunk was tried after the
  // error.
  EXPECT_EQ(printer.Attempts(), DevicePrinter::kChunk);
  EXPECT_NO_THROW(port.EndPrintout());
}

TEST_F(FullDevice, TheRestOfAPrintoutReportsPaperOutAtItsEnd) {
  PrinterPort port(std::make_unique<DevicePrinter>("/dev/full"));
  // Three bytes are far from filling a chunk, so this call succeeds and the device's refusal
  // appears only when EndPrintout writes out the rest.
  port.PrinterLine("\x07");
  EXPECT_EQ(ErrorOf([&] { port.EndPrintout(); }), kOutOfPaper);
}

struct LinesCase {
  int lines;
  int error;
};

class PortLines : public ::testing::TestWithParam<LinesCase> {};
void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << "lines " << c.lines;
}

TEST_P(PortLines, GiveThePrintersError) {
  // A status without an error gives an empty optional, which the tables write as 0.
  EXPECT_EQ(PrinterStatusError(StatusOfPortLines(GetParam().lines)).value_or(0), GetParam().error);
}

// The rows fix the order of the checks. LP_PERRORP set means no error, and paper out counts only
// when it is clear: with it the second row gives 0, without it the fourth gives kOutOfPaper. The
// last row has neither the error line nor the select line set and gives kDeviceFault, so a fault
// goes before off line.
INSTANTIATE_TEST_SUITE_P(
    Table, PortLines,
    ::testing::Values(LinesCase{LP_PBUSY | LP_PACK | LP_PSELECD | LP_PERRORP, 0},  // ready
                      LinesCase{LP_PSELECD | LP_PERRORP | LP_POUTPA, 0},  // paper out alone
                      LinesCase{LP_PSELECD, kDeviceFault},                // error line low
                      LinesCase{LP_PSELECD | LP_POUTPA, kOutOfPaper},
                      LinesCase{LP_PERRORP, kDeviceTimeout},  // not selected: off line
                      LinesCase{0, kDeviceFault}),
    [](const ::testing::TestParamInfo<LinesCase>& row) {
      // GoogleTest wants unique names made of letters, digits and underscores, so the sum of the
      // bits serves as the name.
      return "lines_" + std::to_string(row.param.lines);
    });

struct WriteErrorCase {
  int error_number;
  int error;
};

class WriteErrors : public ::testing::TestWithParam<WriteErrorCase> {};
void PrintTo(const WriteErrorCase& c, std::ostream* os) {
  *os << "errno " << c.error_number;
}

TEST_P(WriteErrors, GiveThePrintersError) {
  EXPECT_EQ(PrinterStatusError(StatusOfWriteError(GetParam().error_number)).value_or(0),
            GetParam().error);
}

// ENOSPC is what /dev/full answers, so the first row is the rule the FullDevice tests rely on.
INSTANTIATE_TEST_SUITE_P(Table, WriteErrors,
                         ::testing::Values(WriteErrorCase{ENOSPC, kOutOfPaper},
                                           WriteErrorCase{ENODEV, kDeviceTimeout},
                                           WriteErrorCase{ETIMEDOUT, kDeviceTimeout},
                                           WriteErrorCase{EIO, kDeviceFault}),
                         [](const ::testing::TestParamInfo<WriteErrorCase>& row) {
                           return "errno_" + std::to_string(row.param.error_number);
                         });

struct DestinationCase {
  std::string argument;
  CommandLine::PrinterKind kind;
  // The text expected after the colon; empty for "none", which has no target.
  std::string target;
};

class PrinterOption : public ::testing::TestWithParam<DestinationCase> {};
void PrintTo(const DestinationCase& c, std::ostream* os) {
  *os << c.argument;
}

TEST_P(PrinterOption, ChoosesTheDestination) {
  const CommandLine options = ParseCommandLine({"--printer", GetParam().argument});
  EXPECT_EQ(options.printer, GetParam().kind);
  // Only the field that belongs to the parsed kind is compared. The others are not looked at, so a
  // row cannot show that they were left alone.
  switch (options.printer) {
    case CommandLine::PrinterKind::kFolder:
      // A folder that was not set compares as empty text and so fails against the row's target
      // instead of throwing.
      EXPECT_EQ(options.printer_folder.value_or("").string(), GetParam().target);
      break;
    case CommandLine::PrinterKind::kQueue:
      EXPECT_EQ(options.printer_queue, GetParam().target);
      break;
    case CommandLine::PrinterKind::kDevice:
      EXPECT_EQ(options.printer_device.string(), GetParam().target);
      break;
    case CommandLine::PrinterKind::kNone:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrinterOption,
    ::testing::Values(DestinationCase{"folder:out", CommandLine::PrinterKind::kFolder, "out"},
                      DestinationCase{"queue:office", CommandLine::PrinterKind::kQueue, "office"},
                      DestinationCase{"device:/dev/usb/lp0", CommandLine::PrinterKind::kDevice,
                                      "/dev/usb/lp0"},
                      DestinationCase{"none", CommandLine::PrinterKind::kNone, ""}),
    test::ByField<&DestinationCase::argument>());

// The prefix alone names no destination, and the parser must say so while reading the options,
// before a printer is made from them.
TEST(PrinterOption, AnEmptyQueueOrDeviceIsRefused) {
  EXPECT_THROW(ParseCommandLine({"--printer", "queue:"}), CommandLineError);
  EXPECT_THROW(ParseCommandLine({"--printer", "device:"}), CommandLineError);
}

}  // namespace
}  // namespace jubilora
