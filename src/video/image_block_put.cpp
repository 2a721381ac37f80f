#include "video/image_block_put.h"

#include <algorithm>
#include <cstring>

#include "video/row_address_table.h"

namespace jubilora {

void PutImageBlock(Screen& screen, int column, int row, ImageBlockBytes block, int left_skip,
                   int top_skip, int copy_width, int copy_rows) {
  // 64-bit arithmetic: whatever the caller passes, no sum below can overflow.
  using Count = std::int64_t;
  const Count x = column;
  const Count y = row;
  const Count skip_bytes = left_skip;
  const Count skip_rows = top_skip;
  const Count row_length = ImageBlockRowBytes(block);
  const Count height = ImageBlockHeight(block);
  if (row_length == 0) return;
  const Count bytes_per_row =
      copy_width == 0 || copy_width == row_length ? row_length - skip_bytes : copy_width;
  const Count rows = copy_rows == 0 ? height - skip_rows : copy_rows;

  // The part of the request inside the block, the rows its storage holds, and the screen:
  // bytes [first_byte, end_byte) and rows [first_row, end_row) of the requested rectangle.
  const Count stored_rows = std::min<Count>(
      height, static_cast<Count>(block.size() - kImageBlockHeaderBytes) / row_length);
  const Count first_byte = std::max<Count>({0, -skip_bytes, -x});
  const Count end_byte =
      std::min<Count>({bytes_per_row, row_length - skip_bytes, kScreenByteColumns - x});
  const Count first_row = std::max<Count>({0, -skip_rows, -y});
  const Count end_row = std::min<Count>({rows, stored_rows - skip_rows, kScreenRows - y});
  if (first_byte >= end_byte || first_row >= end_row) return;

  const auto width = static_cast<std::size_t>(end_byte - first_byte);
  auto source =
      static_cast<std::size_t>(Count{kImageBlockHeaderBytes} +
                               (skip_rows + first_row) * row_length + skip_bytes + first_byte);
  const auto screen_row = static_cast<std::size_t>(y + first_row);
  // The table is consulted once; then the rows alternate between the banks: forward to the
  // odd row below, back to the next even row.
  auto destination = kRowAddressTable[screen_row] + static_cast<std::size_t>(x + first_byte);
  bool odd = screen_row % 2 == 1;
  std::uint8_t* memory = screen.Memory().data();
  for (Count i = first_row; i < end_row; ++i) {
    std::memcpy(memory + destination, block.data() + source, width);
    source += static_cast<std::size_t>(row_length);
    destination = odd ? destination - kBankReturn : destination + kBankDistance;
    odd = !odd;
  }
}

}  // namespace jubilora
