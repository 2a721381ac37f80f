#pragma once

#include <unistd.h>

#include <utility>

namespace jubilora {

// A file descriptor with one owner: closed when the owner lets it go, handed on only by moving.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Gives up ownership without closing.
  int Release() { return std::exchange(fd_, -1); }
  // Closes without a word: for a descriptor whose close has nothing left to report.
  void Reset() {
    if (fd_ >= 0) ::close(Release());
  }
  // Closes and says whether the close succeeded (errno tells why not), for writes whose
  // failure may show only at the close.
  bool Close() { return fd_ < 0 || ::close(Release()) == 0; }

 private:
  int fd_ = -1;
};

}  // namespace jubilora
