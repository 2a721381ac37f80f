/*
 * Copies an image block into the interlaced video memory, reading its rows downwards while the
 * screen row moves up. Columns are clipped once for the whole block, screen rows one at a time.
 */
#include "video/flipped_put.h"

#include <algorithm>
#include <cstring>

#include "video/row_address_table.h"

namespace jubilora {

void PutImageBlockFlipped(Screen& screen, int column, int row, ImageBlockBytes block) {
  using Count = std::int64_t;
  const Count x = column;
  const Count row_length = ImageBlockRowBytes(block);
  const Count height = ImageBlockHeight(block);
  // This also catches a block shorter than its header, so the size subtraction below cannot wrap.
  if (row_length == 0) return;
  const Count stored_rows = std::min<Count>(
      height, static_cast<Count>(block.size() - kImageBlockHeaderBytes) / row_length);
  const Count first_byte = std::max<Count>(0, -x);
  const Count end_byte = std::min<Count>(row_length, kScreenByteColumns - x);
  if (first_byte >= end_byte) return;
  const auto width = static_cast<std::size_t>(end_byte - first_byte);

  std::uint8_t* memory = screen.Memory().data();
  // Counted from the full height, not the stored rows: row 20 and height 5 start at 24 even if
  // only three rows are stored.
  Count destination_row = Count{row} + height - 1;
  for (Count i = 0; i < stored_rows; ++i, --destination_row) {
    if (destination_row < 0 || destination_row >= kScreenRows) continue;
    const auto source =
        static_cast<std::size_t>(Count{kImageBlockHeaderBytes} + i * row_length + first_byte);
    const auto destination = kRowAddressTable[static_cast<std::size_t>(destination_row)] +
                             static_cast<std::size_t>(x + first_byte);
    std::memcpy(memory + destination, block.data() + source, width);
  }
}

}  // namespace jubilora
