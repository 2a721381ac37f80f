/*
 * Holds folders as a set of paths and files as a map from path to a shared byte vector. Open
 * checks the folder, finds or makes the entry and hands out a MemoryFile on that same vector, so
 * writes go straight into the stored bytes and Close has nothing to save. Each open file has a
 * position of its own.
 */
#include "adapters/memory_folder_store.h"

#include <algorithm>
#include <utility>

#include "machine/device_error.h"

namespace jubilora {
namespace {

class MemoryFile : public FolderFile {
 public:
  explicit MemoryFile(std::shared_ptr<std::vector<std::uint8_t>> bytes)
      : bytes_(std::move(bytes)) {}

  Transfer Read(std::span<std::uint8_t> into) override {
    // With 10 bytes, position 8 and room for 5, this gives 2; at or past the end it gives 0
    // instead of letting the unsigned subtraction wrap.
    const std::size_t count =
        position_ < bytes_->size() ? std::min(into.size(), bytes_->size() - position_) : 0;
    std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(position_), count, into.begin());
    position_ += count;
    return {.bytes = count};
  }

  Transfer Write(std::span<const std::uint8_t> from) override {
    // A write after a seek past the end fills the gap with zeros: 4 bytes, position 6 and 2
    // written make 8, with bytes 4 and 5 zero.
    if (bytes_->size() < position_ + from.size()) bytes_->resize(position_ + from.size());
    std::copy(from.begin(), from.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += from.size();
    return {.bytes = from.size()};
  }

  int Seek(std::int64_t position) override {
    if (position < 0) return kDeviceIoError;
    position_ = static_cast<std::size_t>(position);
    return 0;
  }

  int Close() override { return 0; }

 private:
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
  std::size_t position_ = 0;
};

}  // namespace

void MemoryFolderStore::AddFolder(const std::filesystem::path& folder) {
  folders_.insert(folder);
}

void MemoryFolderStore::Put(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
  // This is a new vector, so a file already open keeps the old bytes.
  files_[path] = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
}

bool MemoryFolderStore::IsFolder(const std::filesystem::path& folder) const {
  return folders_.contains(folder);
}

std::optional<std::vector<std::string>> MemoryFolderStore::Names(
    const std::filesystem::path& folder) const {
  if (!IsFolder(folder)) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& [path, bytes] : files_) {
    if (path.parent_path() == folder) names.push_back(path.filename().string());
  }
  return names;
}

bool MemoryFolderStore::Exists(const std::filesystem::path& path) const {
  return IsFolder(path) || files_.contains(path);
}

FolderStore::Opened MemoryFolderStore::Open(const std::filesystem::path& path, Access access) {
  if (!IsFolder(path.parent_path())) return {.error = kDiskNotReady};
  auto found = files_.find(path);
  if (found == files_.end()) {
    if (access == Access::kRead || access == Access::kWrite) return {.error = kFileNotFound};
    found = files_.emplace(path, std::make_shared<std::vector<std::uint8_t>>()).first;
  } else if (access == Access::kCreate) {
    // Emptied in place, so files already open on this vector see it empty too.
    found->second->clear();
  }
  return {.file = std::make_unique<MemoryFile>(found->second)};
}

}  // namespace jubilora
