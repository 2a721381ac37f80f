#include "show/opening_reveal.h"

#include <cmath>

#include "pacing/pacer.h"
#include "pictures/sheet_loading.h"
#include "pictures/sprites.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

constexpr float kCentreColumn = 40.0F;
constexpr float kCentreRow = 100.0F;
constexpr float kEdgeSteps = 70.0F;
constexpr std::int16_t kRevealPause = 30000;
// What one step of strips and edge arithmetic costs the machine. It keeps the reveal visible
// (about half a second at the reference speed) instead of finishing between two frames.
constexpr std::int64_t kStepLoopUnits = 200;

// To the nearest whole number, halves away from zero.
int Rounded(float value) {
  return static_cast<int>(std::round(value));
}

}  // namespace

RevealWalk::RevealWalk(int x0, int y0, int width, int height)
    : x0_(x0),
      y0_(y0),
      width_(width),
      height_(height),
      edges_{kCentreColumn, kCentreRow, kCentreColumn + 1.0F, kCentreRow + 1.0F},
      speeds_{(kCentreColumn - static_cast<float>(x0)) / kEdgeSteps,
              (kCentreRow - static_cast<float>(y0)) / kEdgeSteps,
              (static_cast<float>(x0 + width) - kCentreColumn) / kEdgeSteps,
              (static_cast<float>(y0 + height) - kCentreRow) / kEdgeSteps},
      left_width_(Rounded(speeds_.left + 1.0F)),
      right_width_(Rounded(speeds_.right + 1.0F)),
      top_height_(Rounded(speeds_.top + 1.0F)),
      bottom_height_(Rounded(speeds_.bottom + 1.0F)) {}

std::array<RevealStrip, 4> RevealWalk::NextStep() {
  std::array<RevealStrip, 4> strips;
  RevealEdges& e = edges_;
  strips[0] = Strip(StripKind::kVertical, Rounded(e.left), Rounded(e.top), left_width_,
                    Rounded(e.bottom - e.top) + 1);
  e.left = e.left - speeds_.left;
  strips[1] = Strip(StripKind::kHorizontal, Rounded(e.left), Rounded(e.top),
                    Rounded(e.right - e.left) + 1, top_height_);
  e.top = e.top - speeds_.top;
  strips[2] = Strip(StripKind::kVertical, Rounded(e.right), Rounded(e.top), right_width_,
                    Rounded(e.bottom - e.top) + 1);
  e.right = e.right + speeds_.right;
  strips[3] = Strip(StripKind::kHorizontal, Rounded(e.left), Rounded(e.bottom),
                    Rounded(e.right - e.left) + 1, bottom_height_);
  e.bottom = e.bottom + speeds_.bottom;
  return strips;
}

RevealStrip RevealWalk::Strip(StripKind kind, int column, int row, int width, int height) const {
  RevealStrip strip{column, row, column - x0_, row - y0_, width, height};
  // A strip reaching the picture's right edge: a vertical one shrinks to the last byte column,
  // a horizontal one runs to the edge.
  if (strip.copy_width + strip.left_skip >= width_) {
    if (kind == StripKind::kVertical) {
      strip.column = x0_ + width_ - 1;
      strip.left_skip = width_ - 1;
    }
    strip.copy_width = 0;
  }
  // Likewise at the bottom, with the kinds' roles swapped.
  if (strip.copy_rows + strip.top_skip >= height_) {
    if (kind == StripKind::kHorizontal) {
      strip.row = y0_ + height_ - 1;
      strip.top_skip = height_ - 1;
    }
    strip.copy_rows = 0;
  }
  if (strip.top_skip < 0) {
    strip.row = y0_;
    strip.top_skip = 0;
  }
  if (strip.left_skip < 0) {
    strip.column = x0_;
    strip.left_skip = 0;
  }
  return strip;
}

void OpeningReveal(ShowContext& show) {
  PictureState& pictures = show.pictures.state;
  pictures.CurrentSprite = 1;
  const ImageBlockBytes image = SheetImageBlock(show.pictures.state.PictureBuffer, 1);
  RevealWalk walk(pictures.SpriteColumn[1], pictures.SpriteRow[1], ImageBlockRowBytes(image),
                  ImageBlockHeight(image));
  for (int step = 1; step <= RevealWalk::kSteps; ++step) {
    for (const RevealStrip& strip : walk.NextStep()) {
      PutImageBlock(show.machine.screen(), strip.column, strip.row, image, strip.left_skip,
                    strip.top_skip, strip.copy_width, strip.copy_rows);
    }
    show.machine.SpendLoopUnits(kStepLoopUnits);
  }
  pictures.LeftSkip = 0;
  pictures.TopSkip = 0;
  pictures.CopyWidth = 0;
  pictures.CopyRows = 0;
  DrawSprite(show.pictures);
  show.pacer.DelayCount = kRevealPause;
  show.pacer.Pause();
}

}  // namespace jubilora
