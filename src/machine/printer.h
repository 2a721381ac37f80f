#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "machine/announcement.h"

namespace jubilora {

// What the printer answers after a byte: the three status bits the program's error rules read.
struct PrinterStatus {
  bool time_out = false;
  bool io_error = false;
  bool paper_out = false;
};

// How a printout ended.
struct PrintoutEnd {
  // Empty when the printer took every byte and the channel was closed; otherwise why the
  // printout stopped short (the printer's error, the program's end). The program has heard of
  // that already, so ending a stopped printout raises nothing.
  std::string stopped_because;
  // The page is a card to fold in four, as the program's quarter page is.
  bool card = false;
};

// Where the printer port's bytes go. A printout is the run of bytes between its first byte and
// the close of the printer channel.
class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;
  // Offers one byte; the status says whether the printer took it.
  virtual PrinterStatus Send(std::uint8_t byte) = 0;
  // The printout is over (channel closed, printer error or program ended); nothing happens if
  // none is open.
  virtual void EndPrintout(const PrintoutEnd& end) = 0;
};

// A printer whose state a test or the command line sets: off line, faulty, or out of paper after
// a number of bytes. The bytes it takes go on to an optional destination behind it.
class SimulatedPrinter : public PrinterDestination {
 public:
  enum class State { kReady, kOffLine, kFault, kPaperOut };

  explicit SimulatedPrinter(std::unique_ptr<PrinterDestination> behind = nullptr);
  void SetState(State state) { state_ = state; }
  // Paper runs out once this many more bytes have been taken.
  void RunOutOfPaperAfter(std::size_t bytes) { paper_left_ = bytes; }

  PrinterStatus Send(std::uint8_t byte) override;
  void EndPrintout(const PrintoutEnd& end) override;

  const std::vector<std::uint8_t>& Received() const { return received_; }
  std::size_t Attempts() const { return attempts_; }

 private:
  std::unique_ptr<PrinterDestination> behind_;
  State state_ = State::kReady;
  std::optional<std::size_t> paper_left_;
  std::vector<std::uint8_t> received_;
  std::size_t attempts_ = 0;
};

// The first parallel port: byte output with the status rules of the printer errors. Without a
// destination the machine has no printer port and every use raises error 68.
class PrinterPort {
 public:
  explicit PrinterPort(std::unique_ptr<PrinterDestination> destination);

  bool Present() const { return destination_ != nullptr; }
  PrinterDestination* Destination() { return destination_.get(); }

  // Raises error 68 when there is no port.
  void RequirePort() const;
  // Sends the bytes one by one; a status that means an error stops at that byte and raises it.
  void Write(std::span<const std::uint8_t> bytes);
  void Write(std::string_view text);
  // Direct line output: line width 80, line end 0D 0A.
  void PrinterLine(std::string_view text);
  // The printout so far, if any, is over: complete unless an error stopped it or StopPrintout
  // was called.
  void EndPrintout();
  // The printout under way, if any, ends short for `reason` at its end.
  void StopPrintout(std::string reason);
  // Whether the next printout to end is a card to fold; its bytes are the same either way.
  void ExpectCard(bool card) { card_ = card; }

 private:
  void WriteByte(std::uint8_t byte);

  std::unique_ptr<PrinterDestination> destination_;
  int line_column_ = 0;
  std::string stopped_because_;
  bool card_ = false;
};

// The error a status means, if any: 27 for I/O error with paper out, 25 for I/O error, 24 for a
// time-out; paper out alone is no error.
std::optional<int> PrinterStatusError(const PrinterStatus& status);

}  // namespace jubilora
