/*
 * Finds the program's own file, derives the folder of its disk from it, and reads the local clock.
 * The lookups report failure through error codes instead of exceptions.
 */
#include "app/program_disk.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace jubilora {

std::filesystem::path ProgramDiskFolder(const char* argv0) {
  return ProgramDiskBeside(ProgramFile(argv0));
}

std::filesystem::path ProgramFile(const char* argv0) {
  std::error_code error;
  // The link names the running file whatever the current folder or argv0; only if it can't be read
  // is argv0 made absolute.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::absolute(argv0, error);
  return program;
}

std::filesystem::path ProgramDiskBeside(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  const std::filesystem::path built = folder / "disk";
  std::error_code error;
  if (std::filesystem::is_directory(built, error)) return built;
  const std::filesystem::path installed = folder / JUBILORA_INSTALLED_DISK;
  // Normalizing works on the text alone and folds any ".." steps.
  if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal();
  // Neither is there: name the build folder's disk, so the program reports that one missing.
  return built;
}

int WallTimeOfDay() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // localtime_r fills this local struct rather than a shared one; 01:02:03 gives 3723.
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace jubilora
