/*
 * Carries printed bytes from PrinterPort to a PrinterDestination and turns a bad status into a
 * DeviceError. FolderPrinter collects the bytes and writes them out only at EndPrintout, as raw
 * bytes, page pictures and a PDF; SimulatedPrinter accepts or refuses bytes according to its state
 * and may pass them to another destination. EndPrintout marks where one printout stops and the
 * next begins.
 */
#include "platform/printer.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/device_error.h"
#include "platform/page_pdf.h"
#include "platform/printer_page.h"

namespace jubilora {

// Paper out counts only together with io_error, and is tested first because the plain fault check
// would also match it. io_error wins over time_out.
std::optional<int> PrinterStatusError(const PrinterStatus& status) {
  if (status.io_error && status.paper_out) return kOutOfPaper;
  if (status.io_error) return kDeviceFault;
  if (status.time_out) return kDeviceTimeout;
  return std::nullopt;
}

FolderPrinter::FolderPrinter(std::filesystem::path folder, PaperSize paper)
    : folder_(std::move(folder)), paper_(paper) {}

PrinterStatus FolderPrinter::Send(std::uint8_t byte) {
  printing_ = true;
  pending_.push_back(byte);
  return {};
}

std::filesystem::path FolderPrinter::NextName() const {
  // With PRINT001.PRN and PRINT002.PRN present the result is PRINT003.PRN; a gap in the numbers is
  // filled first.
  for (int n = 1;; ++n) {
    char name[24];
    std::snprintf(name, sizeof name, "PRINT%03d.PRN", n);
    std::error_code error;
    if (!std::filesystem::exists(folder_ / name, error)) return folder_ / name;
  }
}

void FolderPrinter::EndPrintout() {
  if (!printing_) return;
  printing_ = false;
  std::vector<std::uint8_t> bytes;
  // Emptied before the file work that can throw, so a failed printout leaves no bytes for the next
  // one.
  bytes.swap(pending_);
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path path = NextName();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the check after it also sees late write errors.
  out.close();
  if (!out) throw DeviceError(kDeviceIoError);
  written_.push_back(path);

  // Beside the bytes, a picture of each page as the printer puts it on paper, and all the pages
  // in one document to print or send.
  const std::vector<PrintedPage> printed = InterpretPrintout(bytes);
  if (printed.empty()) return;
  std::vector<PagePicture> pages;
  for (const PrintedPage& page : printed) pages.push_back(RenderPage(page, paper_));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::filesystem::path picture = path;
    picture.replace_extension(".PNG");
    // Page 1 keeps PRINT001.PNG, page 2 becomes PRINT001-2.PNG.
    if (i > 0) {
      picture.replace_filename(path.stem().string() + "-" + std::to_string(i + 1) + ".PNG");
    }
    if (!WritePagePng(picture, pages[i])) throw DeviceError(kDeviceIoError);
  }
  std::filesystem::path document = path;
  if (!WritePagesPdf(document.replace_extension(".PDF"), pages)) throw DeviceError(kDeviceIoError);
}

SimulatedPrinter::SimulatedPrinter(std::unique_ptr<PrinterDestination> behind)
    : behind_(std::move(behind)) {}

PrinterStatus SimulatedPrinter::Send(std::uint8_t byte) {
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
  // The paper is counted in bytes: with 2 left, two are accepted and the third is refused and
  // moves the state to kPaperOut.
  if (paper_left_) {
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

void SimulatedPrinter::EndPrintout() {
  if (behind_) behind_->EndPrintout();
}

PrinterPort::PrinterPort(std::unique_ptr<PrinterDestination> destination)
    : destination_(std::move(destination)) {}

void PrinterPort::RequirePort() const {
  if (!destination_) throw DeviceError(kDeviceUnavailable);
}

void PrinterPort::WriteByte(std::uint8_t byte) {
  RequirePort();
  if (const auto error = PrinterStatusError(destination_->Send(byte))) throw DeviceError(*error);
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
    // The wrap waits for the 81st character, so a text of exactly 80 gets one line end and no
    // blank line.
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
  // A DeviceError can leave PrinterLine in mid-line, so the column starts over here.
  line_column_ = 0;
  if (destination_) destination_->EndPrintout();
}

}  // namespace jubilora
