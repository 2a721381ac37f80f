/*
 * Keeps the host choices in one table, from which the lookup by name, its error message and the
 * help text are all made.
 */
#include "app/host_kinds.h"

#include <vector>

#include "app/word_list.h"

namespace jubilora {
namespace {

constexpr HostChoice kHosts[] = {
    {CommandLine::HostKind::kSdl, "sdl", "a window with sound"},
    {CommandLine::HostKind::kHeadless, "headless",
     "no window, keys from a key script, time runs free"},
};

}  // namespace

std::span<const HostChoice> HostChoices() {
  return kHosts;
}

CommandLine::HostKind HostKindNamed(const std::string& text) {
  std::vector<std::string> words;
  for (const HostChoice& host : kHosts) {
    if (text == host.word) return host.kind;
    // Words gather as the search passes them, so the error below names the full table.
    words.emplace_back(host.word);
  }
  throw CommandLineError("--host needs " + OneOf(words) + ", not '" + text + "'");
}

std::string HostChoicesHelp() {
  std::string help;
  for (const HostChoice& host : kHosts) {
    if (!help.empty()) help += "; ";
    // The default is marked by its place in the table, found by address; the loop must therefore
    // go by reference, as a copy would never match.
    help += std::string(host.word) + (&host == kHosts ? " (default)" : "") + ": " +
            std::string(host.help);
  }
  return help;
}

}  // namespace jubilora
