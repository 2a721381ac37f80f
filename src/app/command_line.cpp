/*
 * Turns the argument list into a CommandLine and builds the help text, both from the table behind
 * OptionGroups, so an option added there is parsed and listed alike. Parsing goes in two steps:
 * each option's own take function stores its value, then the combinations are checked once all
 * arguments are read, which makes the order of the options irrelevant. Each refusal is a
 * CommandLineError.
 */
#include "app/command_line.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/help_text.h"
#include "app/option_table.h"
#include "app/word_list.h"

namespace jubilora {
namespace {

const Option* FindOption(const std::string& name) {
  for (const OptionGroup& group : OptionGroups()) {
    for (const Option& option : group.options) {
      // Without the test for an empty short name, an empty argument would match the first option
      // that has none.
      if (name == option.name || (!option.short_name.empty() && name == option.short_name)) {
        return &option;
      }
    }
  }
  return nullptr;
}

std::string OptionLine(const Option& option) {
  std::string named = "  " + std::string(option.name);
  if (!option.value.empty()) named += " " + std::string(option.value);
  // Pads the name to the help column; a name that reaches it or runs past it still gets one space
  // before its help.
  named += std::string(named.size() < kHelpColumn ? kHelpColumn - named.size() : 1, ' ');
  const std::string help = option.help_of_table != nullptr ? option.help_of_table(kHelpWidth)
                                                           : WrapText(option.help, kHelpWidth, 0);
  std::string indented;
  for (const char c : help) {
    indented += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
  }
  return named + indented + "\n";
}

std::vector<std::string> ExportOnlyOptions() {
  std::vector<std::string> names;
  for (const OptionGroup& group : OptionGroups()) {
    for (const Option& option : group.options) {
      if (option.for_export) names.emplace_back(option.name);
    }
  }
  return names;
}

}  // namespace

std::string UsageText() {
  std::string text = R"(Usage: jubilora [OPTION]...
Plays a birthday greeting with music, prints greeting pages and makes greeting disks.
The options set up the machine the greeting program runs on.
)";
  for (const OptionGroup& group : OptionGroups()) {
    text += "\n";
    if (!group.heading.empty()) text += std::string(group.heading) + "\n";
    for (const Option& option : group.options) text += OptionLine(option);
  }
  return text + R"(
Exit status: 0 when the program ends normally, 1 when an error ended it, 2 for a bad command
line, 3 when a key script was used up while the program waited for a key, 128 + N when signal N
(SIGINT, SIGTERM or SIGHUP) ended it at its next wait, or stopped an export.
)";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool export_option = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    // Only long options are split, and at the first equals sign, so a value may hold more of them:
    // --wav=a=b.wav gives a=b.wav. An empty value after the sign still counts as given and does
    // not use up the next argument.
    if (const std::size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const Option* option = FindOption(name);
    // An option that takes no value takes no "=VALUE" either.
    if (option == nullptr || (option->value.empty() && value)) {
      throw CommandLineError("unknown option '" + arguments[i] + "'");
    }
    if (!option->value.empty() && !value) {
      if (i + 1 >= arguments.size()) throw CommandLineError(name + " needs a value");
      // The next argument is taken as it stands, even when it begins with a dash, and the loop
      // then steps over it.
      value = arguments[++i];
    }
    option->take(result, value.value_or(""));
    export_option = export_option || option->for_export;
  }
  // Drive A without a --drive-a holds the one program disk.
  const std::size_t a_diskettes = std::max<std::size_t>(result.drive_a.size(), 1);
  // The set is sorted, so its last element is the highest index and one comparison covers them
  // all: with two diskettes, index 1 passes and index 2 is refused.
  if (!result.protect_a.empty() && *result.protect_a.rbegin() >= a_diskettes) {
    throw CommandLineError("--write-protect names a diskette that drive A does not have");
  }
  if (!result.protect_b.empty() && *result.protect_b.rbegin() >= result.drive_b.size()) {
    throw CommandLineError("--write-protect names a diskette that drive B does not have");
  }
  if (result.paper_out_after && result.printer == CommandLine::PrinterKind::kNone) {
    throw CommandLineError("--paper-out-after needs a printer");
  }
  if (!result.export_file && export_option) {
    throw CommandLineError(WordList(ExportOnlyOptions(), "and") + " belong to --export");
  }
  if (result.export_file &&
      (result.key_script || result.wav || result.screenshot || !result.drive_b.empty() ||
       result.host != CommandLine::HostKind::kSdl)) {
    throw CommandLineError(
        "--export renders without a window; it takes no --host, --keys, "
        "--screenshot, --wav or --drive-b");
  }
  return result;
}

}  // namespace jubilora
