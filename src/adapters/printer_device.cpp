#include "adapters/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/device_error.h"

namespace jubilora {

PrinterStatus StatusOfPortLines(int lines) {
  return {.time_out = (lines & LP_PSELECD) == 0,
          .io_error = (lines & LP_PERRORP) == 0,
          .paper_out = (lines & LP_POUTPA) != 0};
}

PrinterStatus StatusOfWriteError(int error) {
  switch (error) {
    case ENOSPC:
      return {.io_error = true, .paper_out = true};
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
    case ENODEV:
    case ENXIO:
      return {.time_out = true};
    default:
      return {.io_error = true};
  }
}

DevicePrinter::DevicePrinter(std::filesystem::path device) : device_(std::move(device)) {}

std::optional<PrinterStatus> DevicePrinter::DeviceStatus() const {
  int lines = 0;
  if (::ioctl(fd_.get(), LPGETSTATUS, &lines) != 0) return std::nullopt;
  return StatusOfPortLines(lines);
}

PrinterStatus DevicePrinter::Send(std::uint8_t byte) {
  if (!fd_) {
    fd_ = UniqueFd(::open(device_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
    if (!fd_) return {.time_out = true};
    // A write to a printer in trouble fails instead of waiting for ever (where the driver
    // knows the setting).
    ::ioctl(fd_.get(), LPABORT, 1);
    if (const auto status = DeviceStatus(); status && PrinterStatusError(*status)) {
      CloseDevice();
      return *status;
    }
  }
  pending_.push_back(byte);
  if (pending_.size() >= kChunk) return Flush();
  return {};
}

PrinterStatus DevicePrinter::Flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t written = ::write(fd_.get(), pending_.data() + done, pending_.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const int error = written < 0 ? errno : EIO;
    pending_.clear();
    const auto status = DeviceStatus();
    if (status && PrinterStatusError(*status)) return *status;
    return StatusOfWriteError(error);
  }
  pending_.clear();
  return {};
}

void DevicePrinter::EndPrintout(const PrintoutEnd& end) {
  if (!fd_) return;
  const PrinterStatus status = Flush();
  CloseDevice();
  // The error of a printout that stopped short has been raised already.
  if (!end.stopped_because.empty()) return;
  if (const auto error = PrinterStatusError(status)) throw DeviceError(*error);
}

void DevicePrinter::CloseDevice() {
  fd_.Reset();
  pending_.clear();
}

}  // namespace jubilora
