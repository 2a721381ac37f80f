#include "app/start_up_checks.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "adapters/regular_file.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

void CheckFolder(const std::string& option, const fs::path& folder) {
  if (folder.empty()) return;  // no diskette in the drive
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) {
    throw CommandLineError(option + " " + folder.string() + ": no such folder");
  }
  if (!fs::is_directory(status)) {
    throw CommandLineError(option + " " + folder.string() + ": not a folder");
  }
}

bool IsPictureSheet(const fs::directory_entry& entry) {
  std::string extension = entry.path().extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::error_code error;
  return extension == ".HSL" && entry.is_regular_file(error);
}

bool HoldsPictureSheets(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (IsPictureSheet(entry)) return true;
  }
  return false;
}

// Made as the recording will be written: never through a link, only ever a regular file.
void MakeEmptyFile(const std::string& option, const fs::path& path) {
  const OpenedFile file = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file.fd) {
    throw CommandLineError(option + " " + path.string() + ": " + OpenErrorText(file.error));
  }
}

}  // namespace

void CheckDriveFolders(const CommandLine& options, std::ostream& warnings) {
  for (const fs::path& folder : options.drive_a) CheckFolder("--drive-a", folder);
  for (const fs::path& folder : options.drive_b) CheckFolder("--drive-b", folder);
  // Only the diskette the program starts from needs sheets: a further one, or drive B, may
  // well be the blank diskette a greeting disk is made on.
  if (!options.drive_a.empty() && !options.drive_a.front().empty() &&
      !HoldsPictureSheets(options.drive_a.front())) {
    warnings << "jubilora: warning: drive A's folder " << options.drive_a.front().string()
             << " holds no picture sheets (*.HSL); the pictures will stay black\n";
  }
}

void MakeOutputFiles(const CommandLine& options) {
  if (options.screenshot) MakeEmptyFile("--screenshot", *options.screenshot);
  if (options.wav) MakeEmptyFile("--wav", *options.wav);
}

}  // namespace jubilora
