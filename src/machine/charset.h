#pragma once

#include <array>
#include <cstdint>

namespace jubilora {

// One 8x8 character cell: eight rows, the leftmost pixel in bit 7.
using Glyph = std::array<std::uint8_t, 8>;

// The machine's text character set, indexed by character code (built from the console font).
extern const std::array<Glyph, 256> kCharacterSet;

}  // namespace jubilora
