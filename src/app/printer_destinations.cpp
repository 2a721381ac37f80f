/*
 * Reads the value of --printer and writes its help, both from one table of destinations. A
 * choice's word selects the kind, and its function stores what follows the colon in the field for
 * that kind. The error message and the help name the choices through the same helper, so a new
 * table entry shows up in both.
 */
#include "app/printer_destinations.h"

#include <vector>

#include "app/help_text.h"
#include "app/word_list.h"

namespace jubilora {
namespace {

// "none" takes no value, so its `take` keeps the null default and has to be tested before it is
// called.
constexpr PrinterDestinationChoice kDestinations[] = {
    {CommandLine::PrinterKind::kFolder, "folder", "DIR",
     "save each printout's bytes, a picture of each page and a PDF of its pages in DIR\n"
     "(default: $HOME/jubilora-printouts)",
     [](CommandLine& options, const std::string& value) { options.printer_folder = value; }},
    {CommandLine::PrinterKind::kQueue, "queue", "NAME",
     "send each printout as a raw job to the print spooler's queue NAME",
     [](CommandLine& options, const std::string& value) { options.printer_queue = value; }},
    {CommandLine::PrinterKind::kDevice, "device", "PATH",
     "write the bytes to a printer device, such as /dev/usb/lp0 or /dev/lp0",
     [](CommandLine& options, const std::string& value) { options.printer_device = value; }},
    {CommandLine::PrinterKind::kNone, "none", "", "a machine without a printer port"},
};

// Gives "folder:DIR" for a choice with a value and "none" for one without.
std::string Named(const PrinterDestinationChoice& destination) {
  std::string named(destination.word);
  if (!destination.value.empty()) named += ":" + std::string(destination.value);
  return named;
}

}  // namespace

std::span<const PrinterDestinationChoice> PrinterDestinations() {
  return kDestinations;
}

void TakePrinterDestination(CommandLine& options, const std::string& text) {
  for (const PrinterDestinationChoice& destination : kDestinations) {
    // A choice with a value needs at least one character after the colon, so "folder:" is refused;
    // one without has to match whole, so "none:x" is refused too.
    const std::string prefix = std::string(destination.word) + ":";
    const bool taken = destination.value.empty()
                           ? text == destination.word
                           : text.starts_with(prefix) && text.size() > prefix.size();
    if (!taken) continue;
    options.printer = destination.kind;
    // Only the first colon separates: "queue:a:b" gives the queue "a:b". The null test also guards
    // substr, which would throw out_of_range for "none", 4 characters long against a prefix of 5.
    if (destination.take != nullptr) destination.take(options, text.substr(prefix.size()));
    return;
  }
  std::vector<std::string> named;
  for (const PrinterDestinationChoice& destination : kDestinations)
    named.push_back(Named(destination));
  throw CommandLineError("--printer needs " + OneOf(named) + ", not '" + text + "'");
}

std::string PrinterDestinationsHelp(std::size_t width) {
  std::vector<std::string> named;
  // Help texts start two spaces past the longest name: "device:PATH" has 11 characters, so the
  // column is 13 and "none" gets 9 spaces. `width` must be larger than that, as the subtraction
  // below is unsigned.
  std::size_t column = 0;
  for (const PrinterDestinationChoice& destination : kDestinations) {
    named.push_back(Named(destination));
    column = std::max(column, named.back().size() + 2);
  }
  std::string help;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) help += "\n";
    help += named[i] + std::string(column - named[i].size(), ' ') +
            WrapText(kDestinations[i].help, width - column, column);
  }
  return help;
}

}  // namespace jubilora
