#pragma once

#include "pictures/pictures.h"
#include "video/image_block.h"

namespace jubilora {

// Byte columns sprites are kept inside while EdgeClipping is on: the show's frame takes the
// rest.
inline constexpr int kFirstPictureColumn = 3;
inline constexpr int kLastPictureColumn = 76;

// Draws image CurrentSprite of the loaded sheet at its table position, cut by the clip state
// and, while EdgeClipping is on, to byte columns 3-76 (a sprite wholly outside is dropped).
// Afterwards the clip state is 0 again, drawn or not. An image number the sheet does not hold
// draws nothing.
void DrawSprite(Pictures& pictures);

// Draws the one byte column of the name banner that lies under sprite CurrentSprite's left
// column, at row 39, when the whole banner stands from column 3: nothing left of column 3 or
// right of column 75. Leaves LeftSkip and CopyWidth at 0.
void DrawBannerColumn(Pictures& pictures, ImageBlockBytes name_banner);

}  // namespace jubilora
