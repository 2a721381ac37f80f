#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace jubilora {

// The hosts --host chooses between; its parsing, its error and its help read this table, and
// app/main.cpp builds the host of each kind. The first is the default.
struct HostChoice {
  CommandLine::HostKind kind;
  std::string_view word;
  std::string_view help;
};

std::span<const HostChoice> HostChoices();

// The host --host names; raises CommandLineError for another.
CommandLine::HostKind HostKindNamed(const std::string& text);

// "sdl (default): a window with sound; headless: ...", as --help says it.
std::string HostChoicesHelp();

}  // namespace jubilora
