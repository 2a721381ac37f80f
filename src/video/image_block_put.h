#pragma once

#include "machine/screen.h"
#include "video/image_block.h"

namespace jubilora {

// Copies a rectangle of `block` straight into the video memory: block row top_skip + i, from
// byte left_skip on, goes to screen row `row` + i at byte column `column`. copy_width is the
// bytes per row (0, or the block's row length, means the rest of the row after left_skip);
// copy_rows the rows (0 means all rows after top_skip). Screen bytes are replaced, never mixed.
//
// A request that reaches outside the block, its storage or the screen is cut to the part that
// lies inside all of them, each byte still going where the whole request would have put it;
// nothing outside the video memory is written and nothing outside the block's storage is read.
void PutImageBlock(Screen& screen, int column, int row, ImageBlockBytes block, int left_skip,
                   int top_skip, int copy_width, int copy_rows);

}  // namespace jubilora
