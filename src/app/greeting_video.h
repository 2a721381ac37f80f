#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace jubilora {

inline constexpr const char* kGreetingVideoName = "GREETING.MP4";

// Makes the video of each greeting disk the window program makes, GREETING.MP4 beside its
// files, with this program's own --export run as a child process, so that the menu is back at
// once. The export writes under a hidden name and names the file only when it is whole; the
// old video of a disk made again is removed first, and an export still running for that
// folder is stopped. When an export ends, `done` hears it on a thread of its own: with the
// reason when there is no video.
class GreetingVideos {
 public:
  struct Finished {
    std::filesystem::path folder;
    std::string name;                    // the recipient's
    std::optional<std::string> trouble;  // why there is no video
  };
  using Done = std::function<void(const Finished&)>;

  // `program` is this program's file; `arguments` go before the export's own (such as --speed).
  GreetingVideos(std::filesystem::path program, std::vector<std::string> arguments, Done done);
  // Lets every export still running finish; after a stop signal, stops them instead.
  ~GreetingVideos();
  GreetingVideos(const GreetingVideos&) = delete;
  GreetingVideos& operator=(const GreetingVideos&) = delete;

  // Stops an export still making the video of the disk in `folder` and removes the video there:
  // the disk is being made anew, and an older recipient's video must not outlive it.
  void Void(const std::filesystem::path& folder);
  // Makes the video of the disk just made in `folder`, in place of any before it.
  void Start(const std::filesystem::path& folder, const std::string& name);

 private:
  struct Export {
    std::filesystem::path folder;
    pid_t pid = 0;
    bool ended = false;       // reaped, or about to be: its process id is no longer ours
    bool superseded = false;  // a newer disk in the same folder stopped it
    std::thread watcher;
  };

  void Watch(Export& running, int messages, const std::string& name);
  void Stop(Export& running);

  std::filesystem::path program_;
  std::vector<std::string> arguments_;
  Done done_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Export>> exports_;
};

}  // namespace jubilora
