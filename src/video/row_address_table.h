#pragma once

#include <array>
#include <cstdint>

namespace jubilora {

inline constexpr int kScreenRows = 200;
inline constexpr int kScreenByteColumns = 80;
// Even rows lie in the first bank of the video memory, odd rows in the second.
inline constexpr std::uint16_t kBankDistance = 8192;
// From an odd row back to the same column of the next even row.
inline constexpr std::uint16_t kBankReturn = kBankDistance - kScreenByteColumns;

// The offset of every screen row in the interlaced video memory.
inline constexpr std::array<std::uint16_t, kScreenRows> kRowAddressTable = [] {
  std::array<std::uint16_t, kScreenRows> table{};
  for (int y = 0; y < kScreenRows; ++y) {
    table[static_cast<std::size_t>(y)] =
        static_cast<std::uint16_t>(kBankDistance * (y % 2) + kScreenByteColumns * (y / 2));
  }
  return table;
}();

}  // namespace jubilora
