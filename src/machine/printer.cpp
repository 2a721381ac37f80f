/*
 * Carries bytes from the program to a printer destination and turns the status of each into an
 * error or nothing. The port's writing methods all end in WriteByte, which remembers the first
 * failure before raising it. EndPrintout then hands that reason to the destination and clears the
 * port's record for the next printout.
 */
#include "machine/printer.h"

#include <utility>

#include "machine/device_error.h"

namespace jubilora {

std::optional<int> PrinterStatusError(const PrinterStatus& status) {
  // The paired test must come before the plain I/O error, which would otherwise hide it.
  if (status.io_error && status.paper_out) return kOutOfPaper;
  if (status.io_error) return kDeviceFault;
  if (status.time_out) return kDeviceTimeout;
  return std::nullopt;
}

SimulatedPrinter::SimulatedPrinter(std::unique_ptr<PrinterDestination> behind)
    : behind_(std::move(behind)) {}

PrinterStatus SimulatedPrinter::Send(std::uint8_t byte) {
  // Refused bytes count as attempts too, so this can exceed the number received.
  ++attempts_;
  switch (state_) {
    case State::kOffLine:
      return {.time_out = true};
    case State::kFault:
      return {.io_error = true};
    case State::kPaperOut:
      return {.io_error = true, .paper_out = true};
    case State::kReady:
      break;
  }
  if (paper_left_) {
    // With a limit of 2, two bytes are taken and the third finds 0 left; from then on the state
    // itself refuses.
    if (*paper_left_ == 0) {
      state_ = State::kPaperOut;
      return {.io_error = true, .paper_out = true};
    }
    --*paper_left_;
  }
  received_.push_back(byte);
  if (behind_) return behind_->Send(byte);
  return {};
}

void SimulatedPrinter::EndPrintout(const PrintoutEnd& end) {
  if (behind_) behind_->EndPrintout(end);
}

PrinterPort::PrinterPort(std::unique_ptr<PrinterDestination> destination)
    : destination_(std::move(destination)) {}

void PrinterPort::RequirePort() const {
  if (!destination_) throw DeviceError(kDeviceUnavailable);
}

void PrinterPort::WriteByte(std::uint8_t byte) {
  RequirePort();
  if (const auto error = PrinterStatusError(destination_->Send(byte))) {
    // The first reason is kept, so a later error or StopPrintout does not replace it.
    if (stopped_because_.empty()) stopped_because_ = StandardErrorMessage(*error);
    throw DeviceError(*error);
  }
}

void PrinterPort::Write(std::span<const std::uint8_t> bytes) {
  RequirePort();
  for (const std::uint8_t byte : bytes) WriteByte(byte);
}

void PrinterPort::Write(std::string_view text) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void PrinterPort::PrinterLine(std::string_view text) {
  constexpr int kLineWidth = 80;
  RequirePort();
  for (const char c : text) {
    // The line is broken only when an 81st character arrives, so a text of exactly 80 gets one
    // line end, not two.
    if (line_column_ == kLineWidth) {
      WriteByte(0x0D);
      WriteByte(0x0A);
      line_column_ = 0;
    }
    WriteByte(static_cast<std::uint8_t>(c));
    ++line_column_;
  }
  WriteByte(0x0D);
  WriteByte(0x0A);
  line_column_ = 0;
}

void PrinterPort::EndPrintout() {
  line_column_ = 0;
  // Both fields are reset as they are read, even without a destination, so nothing carries over
  // into the next printout.
  const PrintoutEnd end{.stopped_because = std::exchange(stopped_because_, {}),
                        .card = std::exchange(card_, false)};
  if (destination_) destination_->EndPrintout(end);
}

void PrinterPort::StopPrintout(std::string reason) {
  if (stopped_because_.empty()) stopped_because_ = std::move(reason);
}

}  // namespace jubilora
