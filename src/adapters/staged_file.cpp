#include "adapters/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace jubilora {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, like any new file

std::string Reason() {
  return std::strerror(errno);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

// The name the kernel gives an open descriptor, through which an unnamed file is linked in.
std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// A file with no name in `folder`, where its file system and /proc allow one.
UniqueFd OpenUnnamed(const std::filesystem::path& folder) {
  if (::access("/proc/self/fd", X_OK) != 0) return {};
  return UniqueFd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kNewFileMode));
}

// A hidden name beside `target` that nothing has yet.
std::filesystem::path HiddenName(const std::filesystem::path& target) {
  static std::minstd_rand numbers(std::random_device{}());
  return FolderOf(target) / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                             "-" + std::to_string(numbers()));
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path target, Naming naming)
    : target_(std::move(target)), naming_(naming) {
  struct stat status {};
  if (naming_ == Naming::kReplace && lstat(target_.c_str(), &status) == 0 &&
      !S_ISREG(status.st_mode)) {
    throw StagedFileError(target_.string() + " is " +
                          (S_ISLNK(status.st_mode) ? "a symbolic link" : "not a regular file") +
                          "; not written");
  }
  const std::filesystem::path folder = FolderOf(target_);
  fd_ = OpenUnnamed(folder);
  if (fd_) return;
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = UniqueFd(mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_) {
    throw StagedFileError("cannot write in " + folder.string() + ": " + Reason());
  }
  hidden_ = pattern;
  // Made like any new file, not with the private mode of a temporary one.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_.get(), kNewFileMode & ~mask);
}

StagedFile::~StagedFile() {
  fd_.Reset();
  if (!completed_ && !hidden_.empty()) unlink(hidden_.c_str());
}

bool StagedFile::LinkAs(const std::filesystem::path& name) const {
  const int linked = hidden_.empty() ? ::linkat(AT_FDCWD, DescriptorPath(fd_.get()).c_str(),
                                                AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW)
                                     : ::link(hidden_.c_str(), name.c_str());
  if (linked == 0) return true;
  if (errno == EEXIST) return false;
  throw StagedFileError("cannot name " + name.string() + ": " + Reason());
}

bool StagedFile::Complete() {
  if (fsync(fd_.get()) != 0) {
    const std::string reason = Reason();
    fd_.Reset();
    throw StagedFileError("cannot write " + target_.string() + ": " + reason);
  }
  if (naming_ == Naming::kNew) {
    if (!LinkAs(target_)) return false;
  } else if (hidden_.empty() && !LinkAs(target_)) {
    // Something has the name: linked in beside it first, then put in its place in one step.
    std::filesystem::path beside = HiddenName(target_);
    while (!LinkAs(beside)) beside = HiddenName(target_);
    if (rename(beside.c_str(), target_.c_str()) != 0) {
      const std::string reason = Reason();
      unlink(beside.c_str());
      throw StagedFileError("cannot name " + target_.string() + ": " + reason);
    }
  } else if (!hidden_.empty() && rename(hidden_.c_str(), target_.c_str()) != 0) {
    throw StagedFileError("cannot name " + target_.string() + ": " + Reason());
  }
  completed_ = true;
  // The hidden name was linked to the new one, not moved.
  if (naming_ == Naming::kNew && !hidden_.empty()) unlink(hidden_.c_str());
  if (!fd_.Close()) throw StagedFileError("cannot write " + target_.string() + ": " + Reason());
  return true;
}

bool WriteWholeFile(const std::filesystem::path& target,
                    const std::function<bool(std::FILE*)>& write, StagedFile::Naming naming) {
  try {
    StagedFile file(target, naming);
    const int copy = ::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0);
    std::FILE* stream = copy < 0 ? nullptr : ::fdopen(copy, "wb");
    if (stream == nullptr) {
      if (copy >= 0) ::close(copy);
      return false;
    }
    errno = 0;
    const bool written = write(stream);
    const int error = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(stream) == 0;
    if (!written) errno = error;
    if (!written || !closed) return false;
    if (!file.Complete()) {
      errno = EEXIST;
      return false;
    }
    return true;
  } catch (const StagedFileError&) {
    return false;
  }
}

}  // namespace jubilora
