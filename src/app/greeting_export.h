#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace jubilora {

// A greeting disk made in a temporary folder of its own, removed again afterwards: the files
// the disk maker copies from the program disk, and NAME.DAT for the recipient.
class TemporaryGreetingDisk {
 public:
  // Raises RecipientRefused for a name or age the recipient's rule refuses.
  TemporaryGreetingDisk(const std::filesystem::path& program_disk, std::string_view name,
                        std::string_view age);
  ~TemporaryGreetingDisk();
  TemporaryGreetingDisk(const TemporaryGreetingDisk&) = delete;
  TemporaryGreetingDisk& operator=(const TemporaryGreetingDisk&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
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
