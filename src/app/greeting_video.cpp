/*
 * Runs this program again as a child process to make a greeting disk's video, and reports the
 * outcome through a callback. Start clears the folder with Void, spawns the child with its
 * standard error on a pipe and gives the reading end to a watcher thread. Watch drains the pipe,
 * waits for the child and calls done_ unless the export was superseded. The mutex guards the list
 * and the two flags of its entries, which decide whether a process id may still be signalled. An
 * ended entry stays listed until a later Void or the destructor joins its thread.
 */
#include "app/greeting_video.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include "hosts/shared/stop_signals.h"

extern char** environ;

namespace jubilora {
namespace {

// Enough of what the export says to give its reason.
constexpr std::size_t kLongestMessages = 16384;

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // Text beyond the limit is still read but dropped: a child writing to a full pipe would block
    // and never end. The size is tested before appending, so the result can pass the limit by less
    // than one buffer.
    if (text.size() < kLongestMessages) text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// The export's own last word, without the program's name before it.
std::string LastLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A carriage return ends a line too: "10%\rjubilora: disk full\n" comes out as "disk full".
  const std::size_t start = text.find_last_of("\r\n");
  std::string line = start == std::string::npos ? text : text.substr(start + 1);
  constexpr std::string_view kPrefix = "jubilora: ";
  if (line.starts_with(kPrefix)) line.erase(0, kPrefix.size());
  return line;
}

std::optional<std::string> Trouble(int status, const std::string& messages) {
  // Exit status 0 alone means success, whatever the child wrote. Otherwise its last line is the
  // reason, and the signal or status serves only when it said nothing.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  const std::string said = LastLine(messages);
  if (!said.empty()) return said;
  if (WIFSIGNALED(status))
    return std::string("the export was ended by signal ") + std::to_string(WTERMSIG(status));
  return "the export ended with status " + std::to_string(WEXITSTATUS(status));
}

// Starts the export with its standard error on `messages`; nothing to read from and nothing
// shown on the terminal, where its progress would run into the program's own lines.
pid_t Spawn(const std::vector<std::string>& argv, int messages) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  // The pointers borrow the strings of `argv`, which must stay unchanged until the spawn; the null
  // ends the list.
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The pipe's descriptors close on exec, but the duplicate made here does not, so the child keeps
  // its standard error.
  posix_spawn_file_actions_adddup2(&files, messages, STDERR_FILENO);
  // The program's own handlers for its stop signals do not carry over; the export sets its own.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  sigset_t none;
  sigemptyset(&none);
  // Ignored signals and a blocked mask would survive the exec, so both are reset; otherwise the
  // SIGTERM from Stop might not end the child.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  const int error = posix_spawn(&pid, pointers[0], &files, &attributes, pointers.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    // posix_spawn returns its error number. It goes into errno after the clean-up calls, so they
    // cannot overwrite it for the caller.
    errno = error;
    return -1;
  }
  return pid;
}

}  // namespace

GreetingVideos::GreetingVideos(std::filesystem::path program, std::vector<std::string> arguments,
                               Done done)
    : program_(std::move(program)), arguments_(std::move(arguments)), done_(std::move(done)) {}

GreetingVideos::~GreetingVideos() {
  {
    const std::lock_guard lock(mutex_);
    for (const auto& running : exports_) {
      if (running->ended) continue;
      if (StopSignalCaught() != 0) {
        Stop(*running);
      } else {
        std::cout << "jubilora: finishing " << (running->folder / kGreetingVideoName).string()
                  << " before ending\n"
                  << std::flush;
      }
    }
  }
  // Joined without the lock, because Watch needs the mutex to mark its export ended.
  for (const auto& running : exports_) running->watcher.join();
}

void GreetingVideos::Stop(Export& running) {
  // Call with the mutex held. Once `ended` is set the child may be reaped and its process id given
  // to another process.
  if (!running.ended) kill(running.pid, SIGTERM);
}

void GreetingVideos::Void(const std::filesystem::path& folder) {
  std::vector<std::unique_ptr<Export>> over;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = exports_.begin(); it != exports_.end();) {
      if ((*it)->folder == folder && !(*it)->ended) {
        (*it)->superseded = true;
        Stop(**it);
      }
      // Ended exports of every folder are collected here. One stopped just above is not marked
      // ended yet, so it stays listed until a later call or the destructor.
      if ((*it)->ended) {
        over.push_back(std::move(*it));
        it = exports_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // The watcher may still be inside done_, and this waits for it. So done_ must not call Void or
  // Start, which could join the thread they run on.
  for (const auto& old : over) old->watcher.join();

  // The video of the disk that was there before must not stand beside the new one's files.
  const std::filesystem::path video = folder / kGreetingVideoName;
  std::error_code ignored;
  std::filesystem::remove(video, ignored);
}

void GreetingVideos::Start(const std::filesystem::path& folder, const std::string& name) {
  Void(folder);
  const std::filesystem::path video = folder / kGreetingVideoName;
  int messages[2];
  if (pipe2(messages, O_CLOEXEC) != 0) {
    // A failure to start is reported on the caller's own thread, not on a watcher's.
    done_({folder, name, std::string("cannot start the export: ") + std::strerror(errno)});
    return;
  }
  std::vector<std::string> argv{program_.string()};
  argv.insert(argv.end(), arguments_.begin(), arguments_.end());
  argv.insert(argv.end(), {"--export", video.string(), "--drive-a", folder.string()});
  const pid_t pid = Spawn(argv, messages[1]);
  // Saved at once, since the close below may change errno.
  const int spawn_error = errno;
  // While this process held the writing end open, ReadAll would never meet the end of the pipe.
  close(messages[1]);
  if (pid < 0) {
    close(messages[0]);
    done_({folder, name, std::string("cannot start the export: ") + std::strerror(spawn_error)});
    return;
  }
  // Held until the entry is listed, so the new thread cannot mark the export ended before then.
  // The reference it gets stays valid as the list grows, because the entry lives on the heap.
  const std::lock_guard lock(mutex_);
  auto running = std::make_unique<Export>();
  running->folder = folder;
  running->pid = pid;
  Export& started = *running;
  running->watcher =
      std::thread([this, &started, fd = messages[0], name] { Watch(started, fd, name); });
  exports_.push_back(std::move(running));
}

void GreetingVideos::Watch(Export& running, int messages, const std::string& name) {
  const std::string said = ReadAll(messages);
  close(messages);
  // Waited for without reaping first, so that the process id stays the export's until no one
  // will signal it any more.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(running.pid), &info, WEXITED | WNOWAIT) != 0 &&
         errno == EINTR) {
  }
  bool superseded = false;
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock and before the reaping below: from here on Stop sends nothing to this
    // process id.
    running.ended = true;
    superseded = running.superseded;
  }
  int status = 0;
  while (waitpid(running.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (superseded) return;
  done_({running.folder, name, Trouble(status, said)});
}

}  // namespace jubilora
