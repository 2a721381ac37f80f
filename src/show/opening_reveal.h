#pragma once

#include <array>

#include "show/show_context.h"

namespace jubilora {

// One strip of a reveal, ready for the block put: screen position and the rectangle of image 1
// (0 in copy_width or copy_rows: to the image's right edge or bottom).
struct RevealStrip {
  int column = 0;
  int row = 0;
  int left_skip = 0;
  int top_skip = 0;
  int copy_width = 0;
  int copy_rows = 0;
};

// The edges of the uncovered rectangle, in byte columns and rows.
struct RevealEdges {
  float left = 0.0F;
  float top = 0.0F;
  float right = 0.0F;
  float bottom = 0.0F;
};

// The rectangle that grows from the screen's centre over a picture W byte columns by H rows at
// (x0, y0). Its edges move at constant single-precision speeds that would bring all four to the
// picture's edges together after 70 steps.
class RevealWalk {
 public:
  static constexpr int kSteps = 69;

  RevealWalk(int x0, int y0, int width, int height);

  // The left, top, right and bottom strips of the next step; each edge moves right after the
  // strip that uses it.
  std::array<RevealStrip, 4> NextStep();
  const RevealEdges& Edges() const { return edges_; }

 private:
  enum class StripKind { kVertical, kHorizontal };
  RevealStrip Strip(StripKind kind, int column, int row, int width, int height) const;

  int x0_;
  int y0_;
  int width_;
  int height_;
  RevealEdges edges_;
  RevealEdges speeds_;
  int left_width_;
  int right_width_;
  int top_height_;
  int bottom_height_;
};

// Uncovers image 1 of the loaded sheet from the centre of the screen outwards, draws it once
// whole at sprite 1's position and pauses 30000 units. Leaves CurrentSprite 1, the clip state
// 0 and DelayCount 30000.
void OpeningReveal(ShowContext& show);

}  // namespace jubilora
