#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "machine/folder_store.h"

namespace jubilora {

// Diskettes' folders kept in memory only: whatever happens to the program, nothing of them is
// left on this computer's disks.
class MemoryFolderStore : public FolderStore {
 public:
  // A folder, empty at first.
  void AddFolder(const std::filesystem::path& folder);
  // Puts a file into a folder added before, replacing any of that name.
  void Put(const std::filesystem::path& path, std::vector<std::uint8_t> bytes);

  bool IsFolder(const std::filesystem::path& folder) const override;
  std::optional<std::vector<std::string>> Names(const std::filesystem::path& folder) const override;
  bool Exists(const std::filesystem::path& path) const override;
  Opened Open(const std::filesystem::path& path, Access access) override;

 private:
  using Bytes = std::shared_ptr<std::vector<std::uint8_t>>;

  std::set<std::filesystem::path> folders_;
  std::map<std::filesystem::path, Bytes> files_;
};

}  // namespace jubilora
