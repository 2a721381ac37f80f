#include "pictures/sprites.h"

#include "pictures/sheet_loading.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

constexpr int kBannerRow = 39;

bool HasTableEntry(int sprite) {
  return sprite >= 0 && sprite < static_cast<int>(PictureState::kSpriteEntries);
}

void DrawClipped(Program& program) {
  const PictureState& pictures = program.pictures;
  const int sprite = pictures.CurrentSprite;
  if (!HasTableEntry(sprite)) return;
  const ImageBlockBytes image = SheetImageBlock(program, sprite);
  if (image.empty()) return;

  const int width = ImageBlockRowBytes(image);
  const int column = pictures.SpriteColumn[static_cast<std::size_t>(sprite)];
  int left_skip = pictures.LeftSkip;
  int copy_width = pictures.CopyWidth == 0 ? width - left_skip : pictures.CopyWidth;
  int put_column = column;
  if (pictures.EdgeClipping) {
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
  PutImageBlock(program, put_column, pictures.SpriteRow[static_cast<std::size_t>(sprite)], image,
                left_skip, pictures.TopSkip, copy_width, pictures.CopyRows);
}

}  // namespace

void DrawSprite(Program& program) {
  DrawClipped(program);
  PictureState& pictures = program.pictures;
  pictures.LeftSkip = 0;
  pictures.TopSkip = 0;
  pictures.CopyWidth = 0;
  pictures.CopyRows = 0;
}

void DrawBannerColumn(Program& program, ImageBlockBytes name_banner) {
  PictureState& pictures = program.pictures;
  const int sprite = pictures.CurrentSprite;
  if (HasTableEntry(sprite)) {
    const int column = pictures.SpriteColumn[static_cast<std::size_t>(sprite)];
    // The banner's byte column 0 belongs to screen column 3; its last one is never drawn here.
    if (column >= kFirstPictureColumn && column < kLastPictureColumn) {
      PutImageBlock(program, column, kBannerRow, name_banner, column - kFirstPictureColumn,
                    pictures.TopSkip, 1, pictures.CopyRows);
    }
  }
  pictures.LeftSkip = 0;
  pictures.CopyWidth = 0;
}

}  // namespace jubilora
