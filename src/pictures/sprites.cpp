#include "pictures/sprites.h"

#include "pictures/sheet_loading.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

constexpr int kBannerRow = 39;

bool HasTableEntry(int sprite) {
  return sprite >= 0 && sprite < static_cast<int>(PictureState::kSpriteEntries);
}

void DrawClipped(Pictures& pictures) {
  const PictureState& state = pictures.state;
  const int sprite = state.CurrentSprite;
  if (!HasTableEntry(sprite)) return;
  const ImageBlockBytes image = SheetImageBlock(state.PictureBuffer, sprite);
  if (image.empty()) return;

  const int width = ImageBlockRowBytes(image);
  const int column = state.SpriteColumn[static_cast<std::size_t>(sprite)];
  int left_skip = state.LeftSkip;
  int copy_width = state.CopyWidth == 0 ? width - left_skip : state.CopyWidth;
  int put_column = column;
  if (state.EdgeClipping) {
    if (column < kFirstPictureColumn) {
      left_skip = kFirstPictureColumn - column;
      put_column = kFirstPictureColumn;
      copy_width -= left_skip;
    }
    // Measured from the table column, as the original did: a sprite cut on the left as well
    // reaches past column 76 by as much as it was moved (no shipped picture is that wide).
    if (column + copy_width > kLastPictureColumn + 1) {
      copy_width = kLastPictureColumn + 1 - column;
    }
    if (put_column < kFirstPictureColumn || put_column > kLastPictureColumn) return;
    if (copy_width + left_skip > width || left_skip < 0 || copy_width < 0) return;
  }
  PutImageBlock(pictures.screen, put_column, state.SpriteRow[static_cast<std::size_t>(sprite)],
                image, left_skip, state.TopSkip, copy_width, state.CopyRows);
}

}  // namespace

void DrawSprite(Pictures& pictures) {
  DrawClipped(pictures);
  PictureState& state = pictures.state;
  state.LeftSkip = 0;
  state.TopSkip = 0;
  state.CopyWidth = 0;
  state.CopyRows = 0;
}

void DrawBannerColumn(Pictures& pictures, ImageBlockBytes name_banner) {
  PictureState& state = pictures.state;
  const int sprite = state.CurrentSprite;
  if (HasTableEntry(sprite)) {
    const int column = state.SpriteColumn[static_cast<std::size_t>(sprite)];
    // The banner's byte column 0 belongs to screen column 3; its last one is never drawn here.
    if (column >= kFirstPictureColumn && column < kLastPictureColumn) {
      PutImageBlock(pictures.screen, column, kBannerRow, name_banner, column - kFirstPictureColumn,
                    state.TopSkip, 1, state.CopyRows);
    }
  }
  state.LeftSkip = 0;
  state.CopyWidth = 0;
}

}  // namespace jubilora
