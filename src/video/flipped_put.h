#pragma once

#include "machine/screen.h"
#include "video/image_block.h"

namespace jubilora {

// Copies the whole `block` into the video memory upside down: its first row lands on screen
// row `row` + height - 1 and its last on `row`; pixels keep their left-to-right order. Rows
// or bytes that would fall off the screen, and rows the block's storage does not hold, are
// left out.
void PutImageBlockFlipped(Screen& screen, int column, int row, ImageBlockBytes block);

}  // namespace jubilora
