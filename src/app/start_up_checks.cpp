/*
 * Tests the paths in the parsed options against the file system before the run depends on them.
 * Each check reads CommandLine without changing it and raises CommandLineError at the first path
 * that fails, so later ones aren't looked at; missing picture sheets only produce a warning. The
 * three public checks don't depend on each other's results.
 */
#include "app/start_up_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "adapters/regular_file.h"
#include "adapters/staged_file.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

void CheckFolder(const std::string& option, const fs::path& folder) {
  if (folder.empty()) return;  // no diskette in the drive
  std::error_code error;
  // Links are followed, so a link to a folder passes. With the error_code, a missing path comes
  // back as a status instead of an exception.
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
  // Upper-cased so that "menu.hsl" counts as well. The characters go through unsigned char because
  // toupper is undefined for negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::error_code error;
  return extension == ".HSL" && entry.is_regular_file(error);
}

bool HoldsPictureSheets(const fs::path& folder) {
  std::error_code error;
  // A folder that can't be opened gives an end iterator, so the loop is skipped and the answer is
  // no.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (IsPictureSheet(entry)) return true;
  }
  return false;
}

// Begun as the recording will be written, and given up again.
void CheckOutputFile(const std::string& option, const fs::path& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself, where status would follow it and never report one.
  if (fs::is_symlink(fs::symlink_status(path, ignored))) {
    throw CommandLineError(option + " " + path.string() + ": " + OpenErrorText(ELOOP));
  }
  try {
    const StagedFile file(path);
  } catch (const StagedFileError& error) {
    throw CommandLineError(option + ": " + error.what());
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

// Both paths are optional; one that wasn't given is skipped.
void CheckOutputFiles(const CommandLine& options) {
  if (options.screenshot) CheckOutputFile("--screenshot", *options.screenshot);
  if (options.wav) CheckOutputFile("--wav", *options.wav);
}

void CheckPrinterDevice(const CommandLine& options) {
  if (options.printer != CommandLine::PrinterKind::kDevice) return;
  struct stat status {};
  // A failing stat passes, and the mode is read only after a successful one. Links are followed,
  // so a link to a character device is accepted.
  if (::stat(options.printer_device.c_str(), &status) == 0 && !S_ISCHR(status.st_mode)) {
    throw CommandLineError("--printer device:" + options.printer_device.string() +
                           ": not a printer device (a character device such as /dev/usb/lp0)");
  }
}

}  // namespace jubilora
