#include "adapters/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <span>
#include <utility>

#include "adapters/staged_file.h"
#include "adapters/write_all.h"

namespace jubilora {
namespace {

constexpr mode_t kNewFileMode = 0644;

// Gives `path`, a file that has other names too, a copy of its own (with its contents unless
// `emptied`), so that writing to it leaves the other names' file as it is. False with errno set
// when it cannot.
bool UnshareFile(const std::filesystem::path& path, int shared_fd, bool emptied) {
  try {
    StagedFile copy(path);
    struct stat status {};
    if (::fstat(shared_fd, &status) != 0) return false;
    ::fchmod(copy.fd(), status.st_mode & 07777);
    if (!emptied) {
      const UniqueFd from(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat from_status {};
      if (!from || ::fstat(from.get(), &from_status) != 0 || from_status.st_ino != status.st_ino ||
          from_status.st_dev != status.st_dev) {
        errno = EACCES;
        return false;
      }
      std::array<std::byte, 65536> buffer{};
      for (;;) {
        const ssize_t got = ::read(from.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (WriteAll(copy.fd(), std::span(buffer.data(), static_cast<std::size_t>(got))).error !=
            0) {
          return false;
        }
      }
    }
    return copy.Complete();
  } catch (const StagedFileError&) {
    if (errno == 0) errno = EIO;
    return false;
  }
}

OpenedFile OpenFile(const std::filesystem::path& path, int flags, bool may_unshare) {
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  // Not waiting: a FIFO with no writer (or no reader) would block the open itself. Nothing is
  // emptied before it is known to be this file's alone.
  int open_flags = (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (writes) open_flags |= O_NOFOLLOW;
  UniqueFd fd(::open(path.c_str(), open_flags, kNewFileMode));
  // For writing, ENXIO is a FIFO that nobody reads or a device that is not there, EISDIR a
  // folder: no file either.
  if (!fd) return {.error = writes && (errno == ENXIO || errno == EISDIR) ? EACCES : errno};
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return {.error = writes ? EACCES : EINVAL};
  }
  if (writes && status.st_nlink > 1) {
    // A hard link elsewhere names the same file: this name gets a file of its own, once (a
    // name linked again meanwhile is refused).
    if (!may_unshare) return {.error = EACCES};
    if (!UnshareFile(path, fd.get(), (flags & O_TRUNC) != 0)) return {.error = errno};
    return OpenFile(path, flags & ~O_CREAT, false);
  }
  if (writes && (flags & O_TRUNC) != 0 && ::ftruncate(fd.get(), 0) != 0) return {.error = errno};
  // Reads and writes of a regular file wait for the disk as they should.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return {.fd = std::move(fd)};
}

}  // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& path, int flags) {
  return OpenFile(path, flags, true);
}

const char* OpenErrorText(int error) {
  if (error == ELOOP) return "a symbolic link stands where the file should be";
  return std::strerror(error);
}

}  // namespace jubilora
