#pragma once

#include <cstddef>
#include <span>

namespace jubilora {

struct WriteAllResult {
  std::size_t bytes = 0;  // how much reached the file
  int error = 0;          // the errno of the write that failed; 0 when all was written
};

// Writes all of `bytes` to `fd`, going on after an interrupted write. A write that takes nothing
// is a full disk (ENOSPC), so a file that will take no more never holds the caller for ever.
WriteAllResult WriteAll(int fd, std::span<const std::byte> bytes);

}  // namespace jubilora
