/*
 * Loads a picture sheet, then fills the sprite position tables from its position set, turning
 * pixel x into byte columns.
 */
#include "pictures/scene_sheet.h"

#include <algorithm>

#include "pictures/sheet_loading.h"

namespace jubilora {

void LoadSceneSheet(Pictures& pictures, std::string_view file_name, PositionSet positions, int n) {
  LoadPictureSheet(pictures, file_name);
  PictureState& state = pictures.state;
  // A negative n must become 0 before the cast, or it would turn into a huge unsigned count. The
  // last limit, 35, keeps s inside the tables.
  const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), positions.size(),
                                      PictureState::kSpriteEntries - 1});
  constexpr int kPixelsPerColumn = 4;
  for (std::size_t s = 1; s <= count; ++s) {
    const SpritePosition& position = positions[s - 1];
    state.SpriteColumn[s] = static_cast<std::int16_t>(position.x / kPixelsPerColumn);
    state.SpriteRow[s] = position.row;
  }
}

}  // namespace jubilora
