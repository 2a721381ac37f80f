#include "adapters/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace jubilora {
namespace {

std::string Reason() {
  return std::strerror(errno);
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)) {
  struct stat status {};
  if (lstat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    throw StagedFileError(target_.string() + " is " +
                          (S_ISLNK(status.st_mode) ? "a symbolic link" : "not a regular file") +
                          "; not written");
  }
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = UniqueFd(mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_) {
    throw StagedFileError("cannot write in " + folder.string() + ": " + Reason());
  }
  hidden_ = pattern;
  // Made like any new file, not with the private mode of a temporary one.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_.get(), 0666 & ~mask);
}

StagedFile::~StagedFile() {
  fd_.Reset();
  if (!completed_) unlink(hidden_.c_str());
}

void StagedFile::Complete() {
  if (fsync(fd_.get()) != 0) {
    const std::string reason = Reason();
    fd_.Reset();
    throw StagedFileError("cannot write " + target_.string() + ": " + reason);
  }
  if (!fd_.Close()) throw StagedFileError("cannot write " + target_.string() + ": " + Reason());
  if (rename(hidden_.c_str(), target_.c_str()) != 0) {
    throw StagedFileError("cannot name " + target_.string() + ": " + Reason());
  }
  completed_ = true;
}

}  // namespace jubilora
