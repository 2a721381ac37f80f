#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/printer.h"

namespace jubilora {

// A queue of the system's print spooler (the one CUPS_SERVER names, or the system's own). Each
// printout goes to it as one raw job when the printer channel closes, so the printer gets the
// bytes unchanged. A queue that does not exist or takes no jobs is a printer that is off line,
// noticed at the first byte; a job the spooler refuses raises the same error at the close. A
// printout that stopped short is not sent: the spooler would print its half page.
class CupsPrinter : public PrinterDestination {
 public:
  explicit CupsPrinter(std::string queue);
  PrinterStatus Send(std::uint8_t byte) override;
  void EndPrintout(const PrintoutEnd& end) override;

 private:
  // The queue is there and takes jobs.
  bool QueueAcceptsJobs() const;
  void SubmitJob(const std::vector<std::uint8_t>& bytes) const;

  std::string queue_;
  std::vector<std::uint8_t> pending_;
  bool printing_ = false;
};

}  // namespace jubilora
