#include "adapters/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace jubilora {
namespace {

constexpr mode_t kNewFileMode = 0644;

}  // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& path, int flags) {
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  // Not waiting: a FIFO with no writer (or no reader) would block the open itself.
  int open_flags = flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (writes) open_flags |= O_NOFOLLOW;
  UniqueFd fd(::open(path.c_str(), open_flags, kNewFileMode));
  // For writing, ENXIO is a FIFO that nobody reads or a device that is not there, EISDIR a
  // folder: no file either.
  if (!fd) return {.error = writes && (errno == ENXIO || errno == EISDIR) ? EACCES : errno};
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return {.error = writes ? EACCES : EINVAL};
  }
  // Reads and writes of a regular file wait for the disk as they should.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return {.fd = std::move(fd)};
}

std::FILE* CreateRegularFile(const std::filesystem::path& path) {
  OpenedFile file = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file.fd) {
    errno = file.error;
    return nullptr;
  }
  std::FILE* stream = ::fdopen(file.fd.get(), "wb");
  // The stream owns the descriptor from here on.
  if (stream != nullptr) file.fd.Release();
  return stream;
}

const char* OpenErrorText(int error) {
  if (error == ELOOP) return "a symbolic link stands where the file should be";
  return std::strerror(error);
}

}  // namespace jubilora
