#include "adapters/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <span>

#include "adapters/write_all.h"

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

DevicePrinter::DevicePrinter(std::filesystem::path device, std::function<bool()> stop_requested)
    : device_(std::move(device)), stop_requested_(std::move(stop_requested)) {}

std::optional<PrinterStatus> DevicePrinter::DeviceStatus() const {
  int lines = 0;
  if (::ioctl(fd_.get(), LPGETSTATUS, &lines) != 0) return std::nullopt;
  return StatusOfPortLines(lines);
}

PrinterStatus DevicePrinter::Send(std::uint8_t byte) {
  if (!fd_) {
    // Not waiting in the open itself (a FIFO without a reader would hold it for ever), and only
    // ever a character device: never a file reached through a link.
    fd_ =
        UniqueFd(::open(device_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    struct stat file {};
    if (fd_ && (::fstat(fd_.get(), &file) != 0 || !S_ISCHR(file.st_mode))) fd_.Reset();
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
  std::span<const std::uint8_t> left(pending_);
  for (;;) {
    const WriteAllResult put = WriteAll(fd_.get(), std::as_bytes(left));
    left = left.subspan(put.bytes);
    if (put.error == 0) break;
    if (put.error == EAGAIN && WaitForRoom()) continue;
    pending_.clear();
    const auto status = DeviceStatus();
    if (status && PrinterStatusError(*status)) return *status;
    return StatusOfWriteError(put.error);
  }
  pending_.clear();
  return {};
}

bool DevicePrinter::WaitForRoom() const {
  constexpr int kWaitMilliseconds = 100;
  pollfd wanted{.fd = fd_.get(), .events = POLLOUT, .revents = 0};
  // A driver that cannot tell when it has room says it has at once: a pause keeps the wait
  // from spinning.
  if (::poll(&wanted, 1, kWaitMilliseconds) != 0) {
    timespec pause{.tv_sec = 0, .tv_nsec = 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
  return !stop_requested_ || !stop_requested_();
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
