#pragma once

#include <filesystem>

namespace jubilora {

// The program disk that stands in drive A by default: the folder "disk" beside the program when
// it runs from its build folder, or the installed disk relative to the program (from bin/ to
// share/jubilora/disk) once it is installed.
std::filesystem::path ProgramDiskFolder(const char* argv0);

// This program's own file.
std::filesystem::path ProgramFile(const char* argv0);

// The same for a program file at `program`.
std::filesystem::path ProgramDiskBeside(const std::filesystem::path& program);

// The computer's local time of day, in seconds after midnight.
int WallTimeOfDay();

}  // namespace jubilora
