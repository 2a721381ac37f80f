#pragma once

#include <filesystem>

#include "adapters/unique_fd.h"

namespace jubilora {

// How the machine opens a host file: only ever a regular file, so that nothing is written outside
// its folder through a symbolic link and no read waits for ever on a FIFO or reads a device
// without end.
struct OpenedFile {
  UniqueFd fd;
  int error = 0;  // the errno when it did not open
};

// Opens `path` with `flags` (O_RDONLY, O_WRONLY or O_RDWR, and O_CREAT, O_TRUNC, O_EXCL as
// needed) without waiting. A file opened for writing is never reached through a symbolic link
// (ELOOP, dangling or not) and must be a regular file (EACCES otherwise); a file opened only for
// reading may be reached through links, but a FIFO, device or folder under its name cannot be
// read (EINVAL). A file opened for writing that has other names too (hard links) is first given
// a copy of its own under this name, so that the other names keep what they hold.
OpenedFile OpenRegularFile(const std::filesystem::path& path, int flags);

// What went wrong, in words for the terminal.
const char* OpenErrorText(int error);

}  // namespace jubilora
