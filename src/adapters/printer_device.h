#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "adapters/unique_fd.h"
#include "machine/printer.h"

namespace jubilora {

// A printer device file of the kernel: a parallel port (/dev/lp0) or a USB printer
// (/dev/usb/lp0). The device is opened at a printout's first byte and closed at its end; the
// bytes go to it in chunks of kChunk, so the status of a chunk's write is the status of the
// byte that completed it (or of the printout's close). A device that cannot be opened, or a
// path that is no character device (a FIFO, a regular file, a link to one), is a printer that is
// off line; the status the device reports turns into the printer's errors. A printer that takes
// no more bytes is waited for until it does or `stop_requested` says the program is ending; then
// it is a time-out.
class DevicePrinter : public PrinterDestination {
 public:
  static constexpr std::size_t kChunk = 512;

  explicit DevicePrinter(std::filesystem::path device,
                         std::function<bool()> stop_requested = nullptr);

  PrinterStatus Send(std::uint8_t byte) override;
  void EndPrintout(const PrintoutEnd& end) override;

 private:
  // The device's own status, when it reports one.
  std::optional<PrinterStatus> DeviceStatus() const;
  PrinterStatus Flush();
  // Waits a moment for the device to take bytes again; false when the program is ending.
  bool WaitForRoom() const;
  void CloseDevice();

  std::filesystem::path device_;
  std::function<bool()> stop_requested_;
  UniqueFd fd_;
  std::vector<std::uint8_t> pending_;
};

// The status lines a parallel port (or a USB printer, in the same layout) reports: the error
// line low is an I/O error, paper out is paper out, and a printer not selected is taken as a
// time-out.
PrinterStatus StatusOfPortLines(int lines);

// What a failed write means when the device says nothing more: no space left is paper out (the
// parallel port driver's way of saying it), a device that is gone or busy is a time-out, and
// anything else an I/O error.
PrinterStatus StatusOfWriteError(int error);

}  // namespace jubilora
