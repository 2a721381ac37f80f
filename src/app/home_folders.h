#pragma once

#include <filesystem>
#include <string>

namespace jubilora {

// The folders in the user's home where the program keeps what it makes ($HOME, or the working
// folder without one): printouts, and the diskette drive B holds by default.
std::filesystem::path DefaultPrintoutFolder();
std::filesystem::path DefaultGreetingFolder();

// A path as the user reads it in a notice: "~/..." inside the home folder.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace jubilora
