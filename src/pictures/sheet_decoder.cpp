/*
 * Expands run-length data in one forward pass. The loop's cursors are references to the result's
 * own counters, so each exit, early or normal, returns the counts reached so far.
 */
#include "pictures/sheet_decoder.h"

#include <algorithm>

namespace jubilora {
namespace {

constexpr std::size_t kHeaderBytes = 2;
constexpr std::uint8_t kFirstRepeat = 128;

}  // namespace

SheetDecodeResult DecodeSheetStream(std::span<const std::uint8_t> raw,
                                    std::span<std::uint8_t> sheet) {
  SheetDecodeResult result;
  if (raw.size() < kHeaderBytes) return result;
  // High byte first: 0x01 then 0x2C gives 256 + 44 = 300.
  const std::size_t length = std::size_t{raw[0]} << 8 | raw[1];
  const std::span<const std::uint8_t> stream = raw.subspan(kHeaderBytes);
  std::size_t& in = result.consumed;
  std::size_t& out = result.written;

  while (in < length) {
    if (in >= stream.size()) {
      result.cut = true;
      break;
    }
    const std::uint8_t control = stream[in++];
    if (control < kFirstRepeat) {
      const std::size_t count = control;
      // Control 5 with 3 bytes left in the stream and room for 10 copies 3, then ends as cut.
      const std::size_t fits = std::min({count, stream.size() - in, sheet.size() - out});
      std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(in), fits,
                  sheet.begin() + static_cast<std::ptrdiff_t>(out));
      in += fits;
      out += fits;
      if (fits < count) {
        result.cut = true;
        break;
      }
    } else {
      const std::size_t count = control - kFirstRepeat;
      if (count == 0) {
        ++in;  // the byte is consumed although nothing is written
        continue;
      }
      if (in >= stream.size()) {
        result.cut = true;
        break;
      }
      // Control 131 means 3 repeats; with room for 2, two are written and the run is cut, but its
      // value byte still counts as consumed.
      const std::size_t fits = std::min(count, sheet.size() - out);
      std::fill_n(sheet.begin() + static_cast<std::ptrdiff_t>(out), fits, stream[in]);
      ++in;
      out += fits;
      if (fits < count) {
        result.cut = true;
        break;
      }
    }
  }
  return result;
}

}  // namespace jubilora
