/*
 * Moves whole 512-byte blocks between a file and a memory area through the machine's system file
 * calls. Reading and writing share one path: check the name's length, open, limit the count, then
 * seek and transfer block by block. Block b has the same offset in the file and in the area.
 */
#include "diskmaker/block_transfer.h"

#include <algorithm>

namespace jubilora {
namespace {

// How many whole blocks the request may move: never more than the area holds, nor than a
// 16-bit file position reaches, so no byte outside the area is touched.
int BlocksToMove(std::size_t area_size, int count) {
  // An area of 1000 bytes fits one block. With a larger area the limit is 128 blocks, the last
  // starting at 127 * 512 = 65024, and a negative count moves nothing.
  const int fit = static_cast<int>(area_size / kBlockSize);
  return std::clamp(count, 0, std::min(fit, kMostBlocks));
}

}  // namespace

bool ReadFileBlocks(Machine& machine, std::string_view name, std::span<std::uint8_t> area,
                    int count) {
  if (name.size() > kLongestBlockFileName) return false;
  SystemFiles& files = machine.system_files();
  const SystemFiles::OpenResult file = files.Open(name, SystemFiles::Access::kRead);
  if (file.error != 0) return false;
  const int blocks = BlocksToMove(area.size(), count);
  for (int b = 0; b < blocks; ++b) {
    const std::size_t at = static_cast<std::size_t>(b) * kBlockSize;
    files.Seek(file.handle, static_cast<long>(at));
    files.Read(file.handle, area.subspan(at, kBlockSize));
  }
  files.Close(file.handle);
  return true;
}

bool WriteFileBlocks(Machine& machine, std::string_view name, std::span<const std::uint8_t> area,
                     int count) {
  if (name.size() > kLongestBlockFileName) return false;
  SystemFiles& files = machine.system_files();
  const SystemFiles::OpenResult file = files.Open(name, SystemFiles::Access::kWrite);
  if (file.error != 0) return false;
  const int blocks = BlocksToMove(area.size(), count);
  bool whole = true;
  for (int b = 0; b < blocks; ++b) {
    const std::size_t at = static_cast<std::size_t>(b) * kBlockSize;
    const bool placed = files.Seek(file.handle, static_cast<long>(at));
    const bool written = files.Write(file.handle, area.subspan(at, kBlockSize)) == kBlockSize;
    whole = whole && placed && written;
  }
  // Close stands first so that the file is closed even after a failed block.
  return files.Close(file.handle) && whole;
}

}  // namespace jubilora
