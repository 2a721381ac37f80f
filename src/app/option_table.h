#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace jubilora {

// One option of the command line. The parser, --help and (through --help) the manual page's
// check all read the table of them, so an option cannot be in one and missing from another.
struct Option {
  std::string_view name;   // "--drive-a"
  std::string_view value;  // what --help calls its value ("DIR"); empty: it takes none
  std::string_view help;   // '\n' starts a new line; --help wraps the rest
  // Sets what the option gives in `options`; `value` is empty for an option that takes none.
  // Raises CommandLineError for a value it cannot take.
  void (*take)(CommandLine& options, const std::string& value);
  // For an option whose choices another table holds: its help, which that table writes, in
  // lines of at most `width` characters; instead of `help`.
  std::string (*help_of_table)(std::size_t width) = nullptr;
  bool for_export = false;        // only with --export
  std::string_view short_name{};  // also taken, not listed
};

// The options under one heading of --help; an empty heading has none.
struct OptionGroup {
  std::string_view heading;
  std::span<const Option> options;
};

std::span<const OptionGroup> OptionGroups();

}  // namespace jubilora
