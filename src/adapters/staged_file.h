#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "adapters/unique_fd.h"

namespace jubilora {

class StagedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written without a name in the folder it is meant for, and given its name only when it
// is complete, so nothing half-written ever stands under that name. Where the file system allows
// it the file has no name at all until then, so that not even a killed program leaves anything
// behind; elsewhere it has a hidden name beside the target, removed again unless completed. The
// file is made at once: a folder that cannot take it fails before any work is done.
class StagedFile {
 public:
  enum class Naming {
    kReplace,  // whatever file stands under the name is replaced (never written into)
    kNew,      // the name must be free: the file claims it
  };

  // Raises StagedFileError when the folder cannot take the file, or, when it is to replace
  // `target`, when `target` is a symbolic link or anything but a regular file.
  explicit StagedFile(std::filesystem::path target, Naming naming = Naming::kReplace);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The file, open for reading and writing.
  int fd() const { return fd_.get(); }
  // Writes the file to the disk and gives it its name; a symbolic link made at that name since
  // is replaced, never followed. With Naming::kNew, false when something already has the name
  // (the file is then given up). Raises StagedFileError when it cannot be written or named.
  bool Complete();

 private:
  // Gives the written file the name `name`: false when something has it already.
  bool LinkAs(const std::filesystem::path& name) const;

  std::filesystem::path target_;
  Naming naming_;
  std::filesystem::path hidden_;  // empty for a file without a name
  UniqueFd fd_;
  bool completed_ = false;
};

// Writes `target` whole through `write`, which gets a stream on the staged file and says whether
// all went well; the file takes its name only then. False with errno set when it cannot be
// written.
bool WriteWholeFile(const std::filesystem::path& target,
                    const std::function<bool(std::FILE*)>& write,
                    StagedFile::Naming naming = StagedFile::Naming::kReplace);

}  // namespace jubilora
