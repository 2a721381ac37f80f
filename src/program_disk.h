#pragma once

#include <filesystem>

namespace jubilora {

// The program disk that stands in drive A by default: the folder "disk" beside the program.
std::filesystem::path ProgramDiskFolder(const char* argv0);

// The computer's local time of day, in seconds after midnight.
int WallTimeOfDay();

}  // namespace jubilora
