/*
 * Carries out the machine's folder and file operations with POSIX calls and std::filesystem.
 * PosixFolderStore opens files through OpenRegularFile and hands each out as a PosixFile, which
 * owns the descriptor from then on. Failures of open files and of opening become the machine's
 * error numbers through ErrorNumberForErrno, while the folder queries answer with a plain value.
 */
#include "adapters/posix_folder_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "adapters/regular_file.h"
#include "adapters/unique_fd.h"
#include "adapters/write_all.h"
#include "machine/device_error.h"

namespace jubilora {
namespace {

class PosixFile : public FolderFile {
 public:
  explicit PosixFile(UniqueFd fd) : fd_(std::move(fd)) {}

  // Reads on after short reads until the span is full or the file ends, so fewer bytes without an
  // error mean the end of the file. An error still reports the bytes that came before it.
  Transfer Read(std::span<std::uint8_t> into) override {
    std::size_t total = 0;
    while (total < into.size()) {
      const ssize_t got = ::read(fd_.get(), into.data() + total, into.size() - total);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return {.bytes = total, .error = ErrorNumberForErrno(errno)};
      if (got == 0) break;
      total += static_cast<std::size_t>(got);
    }
    return {.bytes = total};
  }

  // As with Read, an error can come together with a count of bytes already written.
  Transfer Write(std::span<const std::uint8_t> from) override {
    const WriteAllResult put = WriteAll(fd_.get(), std::as_bytes(from));
    return {.bytes = put.bytes, .error = put.error == 0 ? 0 : ErrorNumberForErrno(put.error)};
  }

  // The position counts from the start of the file; one past the end is no error to lseek.
  int Seek(std::int64_t position) override {
    if (::lseek(fd_.get(), static_cast<off_t>(position), SEEK_SET) < 0) {
      return ErrorNumberForErrno(errno);
    }
    return 0;
  }

  int Close() override { return fd_.Close() ? 0 : ErrorNumberForErrno(errno); }

 private:
  UniqueFd fd_;
};

int OpenFlags(FolderStore::Access access) {
  switch (access) {
    case FolderStore::Access::kRead:
      return O_RDONLY;
    case FolderStore::Access::kWrite:
      return O_WRONLY;
    case FolderStore::Access::kCreate:
      // kCreate empties an existing file, while kReadWriteCreate keeps what it holds.
      return O_WRONLY | O_CREAT | O_TRUNC;
    case FolderStore::Access::kReadWriteCreate:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

}  // namespace

// Several causes share one number: a full disk, a used-up quota and a file over the size limit are
// all kDiskFull. Codes not listed become kDeviceIoError.
int ErrorNumberForErrno(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
    case ELOOP:
      return kPermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
      return kDiskNotReady;
    default:
      return kDeviceIoError;
  }
}

bool PosixFolderStore::IsFolder(const std::filesystem::path& folder) const {
  std::error_code error;
  // With the error code passed in, a path that cannot be examined gives false instead of an
  // exception.
  return std::filesystem::is_directory(folder, error);
}

std::optional<std::vector<std::string>> PosixFolderStore::Names(
    const std::filesystem::path& folder) const {
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  // A folder that cannot be opened gives an iterator already at its end, so only the error tells
  // it from an empty folder.
  if (error) return std::nullopt;
  return names;
}

bool PosixFolderStore::Exists(const std::filesystem::path& path) const {
  return std::filesystem::exists(path);
}

FolderStore::Opened PosixFolderStore::Open(const std::filesystem::path& path, Access access) {
  OpenedFile file = OpenRegularFile(path, OpenFlags(access));
  if (!file.fd) return {.error = ErrorNumberForErrno(file.error)};
  return {.file = std::make_unique<PosixFile>(std::move(file.fd))};
}

bool PosixFolderStore::MakeFolder(const std::filesystem::path& folder) {
  // Only the last step: a missing home is not made up on the way.
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  // A folder that is there already counts as made; a file of the same name does not. errno is
  // tested first, before IsFolder can change it.
  return errno == EEXIST && IsFolder(folder);
}

}  // namespace jubilora
