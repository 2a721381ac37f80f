/*
 * Recognises text on the screen by comparing 8 x 8 pixel cells with the glyphs of codes 32 to 126;
 * the lowest matching code wins.
 */
#include "support/screen_text.h"

#include "machine/charset.h"

namespace jubilora::test {
namespace {

bool CellShows(const Screen& screen, int row, int column, const Glyph& glyph) {
  // Rows and columns count from 1, so column 3 starts at pixel 16.
  const int left = 8 * (column - 1);
  const int top = 8 * (row - 1);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit is the leftmost pixel: a glyph row of 0x80 expects colour 3 at x 0 and
      // colour 0 at the other seven.
      const int expected = (glyph[y] >> (7 - x)) & 1 ? 3 : 0;
      if (screen.ReadPixel(left + x, top + y) != expected) return false;
    }
  }
  return true;
}

}  // namespace

std::string ReadTextCells(const Screen& screen, int row, int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char found = '?';
    for (int code = 32; code < 127; ++code) {
      if (CellShows(screen, row, column + i, kCharacterSet[code])) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text;
}

}  // namespace jubilora::test
