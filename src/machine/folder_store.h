#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jubilora {

// A file open in a diskette's folder. Every result carries the error number a failure stands
// for (0 when there was none), so the machine raises or reports it as its file statements do.
class FolderFile {
 public:
  struct Transfer {
    std::size_t bytes = 0;
    int error = 0;
  };

  virtual ~FolderFile() = default;

  // Reads until `into` is full or the file ends; stops at the first failure.
  virtual Transfer Read(std::span<std::uint8_t> into) = 0;
  // Writes all of `from`; stops at the first failure (a write that takes nothing means a full
  // diskette).
  virtual Transfer Write(std::span<const std::uint8_t> from) = 0;
  virtual int Seek(std::int64_t position) = 0;
  // A full diskette may show only when the file is closed. A file let go without Close is
  // closed without a word.
  virtual int Close() = 0;
};

// The folders of this computer that stand for diskettes, as the drives and file statements
// reach them. Only a regular file is ever opened: nothing is written outside a folder through a
// link, and nothing waits on a FIFO or reads a device without end.
class FolderStore {
 public:
  enum class Access {
    kRead,             // an existing file
    kWrite,            // an existing file, neither created nor emptied
    kCreate,           // created or emptied, for writing
    kReadWriteCreate,  // created when missing, kept when there
  };
  struct Opened {
    std::unique_ptr<FolderFile> file;
    int error = 0;  // the error number when it did not open
  };

  virtual ~FolderStore() = default;

  virtual bool IsFolder(const std::filesystem::path& folder) const = 0;
  // The names in the folder; none when it cannot be read.
  virtual std::optional<std::vector<std::string>> Names(
      const std::filesystem::path& folder) const = 0;
  virtual bool Exists(const std::filesystem::path& path) const = 0;
  virtual Opened Open(const std::filesystem::path& path, Access access) = 0;
  // Makes the folder, its parent being there already; true when it is a folder now. A store
  // that cannot make folders makes none.
  virtual bool MakeFolder(const std::filesystem::path& /*folder*/) { return false; }
};

}  // namespace jubilora
