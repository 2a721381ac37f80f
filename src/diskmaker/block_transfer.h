#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "machine/machine.h"

namespace jubilora {

constexpr std::size_t kBlockSize = 512;
// File positions are 16-bit, so one transfer moves at most 128 blocks.
constexpr int kMostBlocks = 128;
// The name buffer holds 60 characters and the closing zero byte.
constexpr std::size_t kLongestBlockFileName = 60;

// Reads `count` 512-byte blocks from the start of an existing file into `area`. A block past the
// end of the file, or the short last block of a file that is not a whole number of blocks, leaves
// that part of the area as it was. False when the file could not be opened.
bool ReadFileBlocks(Machine& machine, std::string_view name, std::span<std::uint8_t> area,
                    int count);

// Writes `count` 512-byte blocks from `area` over the start of an existing file, which is neither
// created nor truncated. A failed block does not stop the following ones. False when the file
// could not be opened or a block was not written whole (a full diskette shows up here, since
// making the file at its full length need not have reserved its space).
bool WriteFileBlocks(Machine& machine, std::string_view name, std::span<const std::uint8_t> area,
                     int count);

}  // namespace jubilora
