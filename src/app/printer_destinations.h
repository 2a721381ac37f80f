#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace jubilora {

// Where the printer port's bytes go, as --printer names it: WORD:VALUE, or WORD alone for a
// destination that takes no value. --printer's parsing, its error and its help all read this
// table; app/main.cpp builds the destination of each kind.
struct PrinterDestinationChoice {
  CommandLine::PrinterKind kind;
  std::string_view word;   // "folder"
  std::string_view value;  // "DIR"; empty for the word alone
  std::string_view help;   // '\n' starts a new line
  void (*take)(CommandLine& options, const std::string& value) = nullptr;
};

std::span<const PrinterDestinationChoice> PrinterDestinations();

// Sets the printer of `options` from --printer's value; raises CommandLineError for another.
void TakePrinterDestination(CommandLine& options, const std::string& text);

// The destinations as --help lists them, one under the other.
std::string PrinterDestinationsHelp(std::size_t width);

}  // namespace jubilora
