#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "unit/art/art_sheets.h"

// A small model of the show's drawing, in pixels, for playing the shipped art the way the scene
// scripts move it: whole-byte block puts that replace what was there, and sprite drawing with
// the clip state and the frame's edge clipping (byte columns 3-76).
namespace jubilora::test::art {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kFirstColumn = 3;
inline constexpr int kLastColumn = 76;

// Pixel rectangle, corners included; x2 < x1 is empty.
struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < x1 || y2 < y1; }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

inline constexpr Rect kPictureArea{12, 15, 307, 186};

struct Clip {
  int left_skip = 0;
  int top_skip = 0;
  int copy_width = 0;  // byte columns; 0 = the rest of the row
  int copy_rows = 0;   // 0 = the rest of the rows
};

class ShowScreen {
 public:
  ShowScreen() : pixels_(kScreenWidth * kScreenHeight, 0) {}

  std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, std::uint8_t c) { pixels_[Index(x, y)] = c; }
  bool operator==(const ShowScreen&) const = default;
  // True once a put reached past the screen's edges (it is cut there).
  bool overflowed = false;

  void Box(int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Set(x, y, c);
    }
  }

  // The block put: byte columns of the image from left_skip, rows from top_skip; a copy width
  // of 0 or of the whole row means the rest of the row.
  Rect Put(const Picture& image, int column, int row, const Clip& clip = {}) {
    const int row_length = image.Columns();
    const int bytes = (clip.copy_width == 0 || clip.copy_width == row_length)
                          ? row_length - clip.left_skip
                          : clip.copy_width;
    const int rows = clip.copy_rows != 0 ? clip.copy_rows : image.height - clip.top_skip;
    if (bytes <= 0 || rows <= 0) return {};
    const Rect drawn{4 * column, row, 4 * (column + bytes) - 1, row + rows - 1};
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < 4 * bytes; ++x) {
        const int sx = 4 * clip.left_skip + x;
        const int sy = clip.top_skip + y;
        if (drawn.x1 + x >= kScreenWidth || drawn.y1 + y >= kScreenHeight || drawn.x1 + x < 0) {
          overflowed = true;
          continue;
        }
        Set(drawn.x1 + x, drawn.y1 + y, image.At(sx, sy));
      }
    }
    return drawn;
  }

  // Sprite drawing: with edge clipping a sprite is cut to byte columns 3-76 and dropped when
  // nothing of it lies there.
  Rect Draw(const Picture& image, int column, int row, Clip clip = {}, bool edge_clipping = true) {
    const int width = image.Columns();
    if (clip.copy_width == 0) clip.copy_width = width - clip.left_skip;
    int put = column;
    if (edge_clipping) {
      if (column < kFirstColumn) {
        clip.left_skip = kFirstColumn - column;
        put = kFirstColumn;
        clip.copy_width -= clip.left_skip;
      }
      if (column + clip.copy_width > kLastColumn + 1) clip.copy_width = kLastColumn + 1 - column;
      if (put < kFirstColumn || put > kLastColumn) return {};
      if (clip.copy_width + clip.left_skip > width || clip.left_skip < 0 || clip.copy_width < 0) {
        return {};
      }
    }
    return Put(image, put, row, clip);
  }

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  }
  std::vector<std::uint8_t> pixels_;
};

// The first pixel of the picture area where the two screens differ outside the given
// rectangles, or an empty answer when they agree there.
struct Difference {
  bool found = false;
  int x = 0, y = 0;
};

inline Difference FirstDifference(const ShowScreen& a, const ShowScreen& b,
                                  std::initializer_list<Rect> except = {},
                                  Rect area = kPictureArea) {
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      bool excepted = false;
      for (const Rect& r : except) excepted = excepted || r.Contains(x, y);
      if (!excepted && a.At(x, y) != b.At(x, y)) return {true, x, y};
    }
  }
  return {};
}

}  // namespace jubilora::test::art
