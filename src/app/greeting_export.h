#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "adapters/memory_folder_store.h"
#include "app/command_line.h"

namespace jubilora {

// A greeting disk made in memory only, so that nothing of it is left behind however the export
// ends: the files the disk maker copies from the program disk, and NAME.DAT for the recipient.
// Raises std::runtime_error when the program disk's files cannot be read.
class TemporaryGreetingDisk {
 public:
  // Raises RecipientRefused for a name or age the recipient's rule refuses.
  TemporaryGreetingDisk(const std::filesystem::path& program_disk, std::string_view name,
                        std::string_view age);

  // The disk's folder, found only in folders().
  const std::filesystem::path& path() const { return path_; }
  FolderStore& folders() { return folders_; }

 private:
  std::filesystem::path path_;
  MemoryFolderStore folders_;
};

// The line the terminal shows while a greeting is exported: how much of the show is done, the
// frames, and the time left at the speed so far.
std::string ExportProgressLine(std::int64_t frames, std::int64_t total_frames,
                               double seconds_so_far);

// Renders the greeting that a greeting disk plays into the video file --export names, and
// returns the exit status. Raises CommandLineError for options or details it refuses, and for a
// target it cannot make or must not write over.
int RunExport(const CommandLine& options, const char* argv0);

}  // namespace jubilora
