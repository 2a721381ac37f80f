/*
 * Repeats write() from the first byte not yet taken, so a short write costs only another turn; an
 * empty span returns at once without a call.
 */
#include "adapters/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace jubilora {

WriteAllResult WriteAll(int fd, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return {.bytes = done, .error = errno};
    if (put == 0) return {.bytes = done, .error = ENOSPC};
    done += static_cast<std::size_t>(put);
  }
  return {.bytes = done};
}

}  // namespace jubilora
