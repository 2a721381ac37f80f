#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace jubilora {

// How a run-length stream was expanded.
struct SheetDecodeResult {
  std::size_t consumed = 0;  // encoded bytes counted after the two-byte header
  std::size_t written = 0;   // bytes written from the start of the sheet
  bool cut = false;          // stopped at the end of `raw` or of `sheet` before the stream ended
};

// Expands the sheet file held in `raw` (its length, high byte first, then the runs) into
// `sheet` from byte 0. A control byte 0-127 copies that many literal bytes, 128-255 repeats the
// next byte c - 128 times. The end is tested only before a control byte, so the last run is
// finished even when it reaches past the stated length. A run that would read past `raw` or
// write past `sheet` is cut at that edge and decoding stops there: nothing outside the two
// areas is ever touched. Bytes of `sheet` past the decoded ones keep what they held.
SheetDecodeResult DecodeSheetStream(std::span<const std::uint8_t> raw,
                                    std::span<std::uint8_t> sheet);

}  // namespace jubilora
