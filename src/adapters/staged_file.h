#pragma once

#include <filesystem>
#include <stdexcept>

#include "adapters/unique_fd.h"

namespace jubilora {

class StagedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written under a hidden name beside the name it is meant for, and given that name only
// when it is complete, so nothing half-written ever stands under it. The hidden file is made at
// once (a folder that cannot take it fails before any work is done) and removed again unless
// the file is completed.
class StagedFile {
 public:
  // Raises StagedFileError when the folder cannot take the file, or when `target` is a
  // symbolic link or anything but a regular file.
  explicit StagedFile(std::filesystem::path target);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The hidden file, open for reading and writing.
  int fd() const { return fd_.get(); }
  // Writes the file to the disk and gives it its name; a symbolic link made at that name since
  // is replaced, never followed.
  void Complete();

 private:
  std::filesystem::path target_;
  std::filesystem::path hidden_;
  UniqueFd fd_;
  bool completed_ = false;
};

}  // namespace jubilora
