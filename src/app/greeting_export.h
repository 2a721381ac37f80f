#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/command_line.h"

namespace jubilora {

// A greeting disk made in a temporary folder of its own, removed again afterwards: the files
// the disk maker copies from the program disk, and NAME.DAT for the recipient.
class TemporaryGreetingDisk {
 public:
  TemporaryGreetingDisk(const std::filesystem::path& program_disk, const std::string& name,
                        const std::string& age);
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
// returns the exit status. Raises CommandLineError for options or details it refuses.
int RunExport(const CommandLine& options, const char* argv0);

}  // namespace jubilora
