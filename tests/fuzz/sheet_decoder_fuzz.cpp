// Feeds any bytes to the sheet decoder as the content of the RawSheetArea. The raw bytes and the
// sheet area each live in an allocation of their own exact size, so AddressSanitizer stops any
// read or write outside either; the decoder must also write exactly the bytes it reports.
//
// An input whose first byte is odd is decoded behind runs that already fill all but 123 bytes
// of the sheet area, so that the fuzzer reaches its end with short inputs too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pictures/picture_state.h"
#include "pictures/sheet_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::uint8_t kUntouched = 0xA5;
  constexpr int kFillingRuns = 251;  // of 127 bytes each: 31,877 bytes
  std::vector<std::uint8_t> raw;
  if (data[0] % 2 == 1) {
    raw = {0xFF, 0xFF};
    for (int i = 0; i < kFillingRuns; ++i) raw.insert(raw.end(), {0xFF, 0x00});
  }
  raw.insert(raw.end(), data + 1, data + size);
  raw.resize(std::min(raw.size(), jubilora::PictureBufferStore::kRawSheetAreaBytes));
  raw.shrink_to_fit();
  std::vector<std::uint8_t> sheet(jubilora::PictureBufferStore::kSheetAreaBytes, kUntouched);

  const jubilora::SheetDecodeResult result = jubilora::DecodeSheetStream(raw, sheet);

  if (result.written > sheet.size()) std::abort();
  if (!std::all_of(sheet.begin() + static_cast<std::ptrdiff_t>(result.written), sheet.end(),
                   [=](std::uint8_t b) { return b == kUntouched; })) {
    std::abort();
  }
  return 0;
}
