/*
 * Collects a printout's bytes in memory and submits them to a CUPS queue as one raw job. Send asks
 * the queue once, at the first byte, and then only stores; EndPrintout submits the bytes or drops
 * them. `printing_` marks a printout under way, so an end without a byte sends nothing.
 */
#include "adapters/printer_cups.h"

#include <cups/cups.h>

#include <string_view>

#include "machine/device_error.h"

namespace jubilora {
namespace {

constexpr const char* kJobTitle = "Jubilora printout";

}  // namespace

CupsPrinter::CupsPrinter(std::string queue) : queue_(std::move(queue)) {}

bool CupsPrinter::QueueAcceptsJobs() const {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.c_str(), nullptr);
  if (dest == nullptr) return false;
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  // A queue that does not state the option is taken to accept jobs.
  const bool accepts = accepting == nullptr || std::string_view(accepting) != "false";
  cupsFreeDests(1, dest);
  return accepts;
}

PrinterStatus CupsPrinter::Send(std::uint8_t byte) {
  if (!printing_) {
    // A refused byte is not stored and `printing_` stays false, so the next byte asks again.
    if (!QueueAcceptsJobs()) return {.time_out = true};
    printing_ = true;
  }
  pending_.push_back(byte);
  return {};
}

// A job that cannot be created or started raises a time-out; one that fails once its data is under
// way raises a device fault.
void CupsPrinter::SubmitJob(const std::vector<std::uint8_t>& bytes) const {
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue_.c_str(), kJobTitle, 0, nullptr);
  if (job == 0) throw DeviceError(kDeviceTimeout);
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue_.c_str(), job, kJobTitle, CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job, 0);
    throw DeviceError(kDeviceTimeout);
  }
  const bool written =
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                           bytes.size()) == HTTP_STATUS_CONTINUE;
  // Finished even after a failed write, so the request is closed before the job is cancelled.
  const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) == IPP_STATUS_OK;
  if (!written || !finished) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job, 0);
    throw DeviceError(kDeviceFault);
  }
}

void CupsPrinter::EndPrintout(const PrintoutEnd& end) {
  if (!printing_) return;
  printing_ = false;
  std::vector<std::uint8_t> bytes;
  // Emptied before the submission, which may throw: the next printout must not start with these
  // bytes.
  bytes.swap(pending_);
  if (end.stopped_because.empty()) SubmitJob(bytes);
}

}  // namespace jubilora
