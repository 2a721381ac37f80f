/*
 * Lays numbered, framed images out in rows, paints them on one canvas, enlarges that and writes it
 * as a PNG. Layout is a pass of its own because the canvas can be allocated only when the final
 * width and height are known. The painting pass then uses the placements by index, so both passes
 * must go through the images in the same order.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <string>

#include "adapters/png_image.h"
#include "machine/charset.h"

namespace jubilora::sheets {
namespace {

constexpr int kMargin = 8;
constexpr int kGlyphSize = 8;
// Room for three digits and a gap of 4 pixels, 28 in all.
constexpr int kLabelWidth = 3 * kGlyphSize + 4;
constexpr int kRowWidth = 640;
constexpr std::uint32_t kBackground = 0x505060;
constexpr std::uint32_t kFrame = 0x9090A0;
constexpr std::uint32_t kLabel = 0xFFFF55;

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  // Points outside the canvas are dropped, so callers need not clip.
  void Set(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x)] = colour;
  }
};

struct Placement {
  int x = 0;
  int y = 0;
};

void DrawText(Canvas& canvas, int x, int y, const std::string& text) {
  for (const char c : text) {
    // A plain char may be negative, which would index before the table.
    const Glyph& glyph = kCharacterSet[static_cast<unsigned char>(c)];
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int bit = 0; bit < kGlyphSize; ++bit) {
        // The highest bit of a glyph row is its leftmost pixel.
        if ((glyph[static_cast<std::size_t>(row)] >> (7 - bit)) & 1) {
          canvas.Set(x + bit, y + row, kLabel);
        }
      }
    }
    x += kGlyphSize;
  }
}

}  // namespace

void WriteContactSheet(const std::vector<IndexedImage>& images, const std::filesystem::path& path,
                       int scale) {
  // Flow the cells (label, framed image) into rows of at most kRowWidth pixels.
  std::vector<Placement> placements;
  int x = kMargin;
  int y = kMargin;
  int row_height = 0;
  int width = 0;
  for (const IndexedImage& image : images) {
    const int cell_width = kLabelWidth + image.width + 2;
    // The first cell of a row is never wrapped, so an image wider than the row still gets a place
    // and widens the canvas. Images 160 wide make cells of 190: they start at 8, 206 and 404, and
    // the fourth, at 602, would end at 792 and moves down.
    if (x > kMargin && x + cell_width > kRowWidth) {
      x = kMargin;
      y += row_height + kMargin;
      row_height = 0;
    }
    placements.push_back({x, y});
    x += cell_width + kMargin;
    // Here x already includes the margin to the right of the cell.
    width = std::max(width, x);
    row_height = std::max(row_height, std::max(image.height + 2, kGlyphSize));
  }

  // The last row's height has not been added to y yet.
  Canvas canvas{width, y + row_height + kMargin, {}};
  canvas.pixels.assign(
      static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height),
      kBackground);
  for (std::size_t k = 0; k < images.size(); ++k) {
    const IndexedImage& image = images[k];
    const Placement at = placements[k];
    DrawText(canvas, at.x, at.y + 1, std::to_string(k + 1));
    const int left = at.x + kLabelWidth;
    for (int i = 0; i < image.width + 2; ++i) {
      canvas.Set(left + i, at.y, kFrame);
      canvas.Set(left + i, at.y + image.height + 1, kFrame);
    }
    for (int j = 0; j < image.height + 2; ++j) {
      canvas.Set(left, at.y + j, kFrame);
      canvas.Set(left + image.width + 1, at.y + j, kFrame);
    }
    for (int py = 0; py < image.height; ++py) {
      for (int px = 0; px < image.width; ++px) {
        // The mask keeps the lookup inside the four colours whatever the index.
        canvas.Set(left + 1 + px, at.y + 1 + py, kSheetColours[image.At(px, py) & 3]);
      }
    }
  }

  // A scale below 1 counts as 1, which also keeps the divisions below from dividing by zero.
  const int factor = std::max(scale, 1);
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(canvas.width) * factor *
                                    static_cast<std::size_t>(canvas.height) * factor);
  const std::size_t scaled_width = static_cast<std::size_t>(canvas.width) * factor;
  for (std::size_t sy = 0; sy < scaled.size() / scaled_width; ++sy) {
    for (std::size_t sx = 0; sx < scaled_width; ++sx) {
      // Integer division repeats each source pixel: with factor 3, columns 0 to 2 all read source
      // column 0.
      scaled[sy * scaled_width + sx] =
          canvas.pixels[sy / factor * static_cast<std::size_t>(canvas.width) + sx / factor];
    }
  }
  if (!WriteRgbPng(path, canvas.width * factor, canvas.height * factor, scaled)) {
    throw SheetError(path.string() + ": cannot be written");
  }
}

}  // namespace jubilora::sheets
