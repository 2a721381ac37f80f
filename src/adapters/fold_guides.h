#pragma once

#include <optional>

#include "adapters/printer_page.h"

namespace jubilora {

// Where a card printed on a page is folded, in pixels of the page's picture: it is folded in
// four along the middles of the printed screen, so that the picture in one quarter is the
// front and the lines in the opposite quarter are inside.
struct CardFolds {
  int x = 0;  // the fold across the lines of print
  int y = 0;  // the fold along them
};

// None for a page without bit images.
std::optional<CardFolds> FindCardFolds(const PrintedPage& page, PaperSize paper);

// Light dashed lines along the folds and a "fold here" note by each, drawn only where they keep
// clear of every printed dot, so that nothing printed is covered.
void DrawFoldGuides(PagePicture& picture, const CardFolds& folds);

// How light the guides are: ink well short of a printed dot's.
inline constexpr int kFoldGuideGrey = 176;

}  // namespace jubilora
