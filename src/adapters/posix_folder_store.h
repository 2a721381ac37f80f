#pragma once

#include "machine/folder_store.h"

namespace jubilora {

// The diskettes' folders as this computer's file system holds them, opened the way
// OpenRegularFile opens any file the machine touches.
class PosixFolderStore : public FolderStore {
 public:
  bool IsFolder(const std::filesystem::path& folder) const override;
  std::optional<std::vector<std::string>> Names(const std::filesystem::path& folder) const override;
  bool Exists(const std::filesystem::path& path) const override;
  Opened Open(const std::filesystem::path& path, Access access) override;
  bool MakeFolder(const std::filesystem::path& folder) override;
};

// The error number a failed file operation of this computer stands for.
int ErrorNumberForErrno(int error);

}  // namespace jubilora
