#include "adapters/fold_guides.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace jubilora {
namespace {

// A guide keeps this far from ink (1/18 inch), so it never touches a dot.
constexpr int kClearance = 12;
constexpr int kDash = 24;
constexpr int kGap = 16;
constexpr int kLineWidth = 2;
// The note's letters: 5 x 7 cells, each drawn as a square of this many pixels.
constexpr int kLetterScale = 3;
constexpr int kLetterWidth = 5;
constexpr int kLetterHeight = 7;
constexpr int kLetterAdvance = (kLetterWidth + 1) * kLetterScale;
constexpr int kNoteGap = 12;
constexpr std::string_view kNote = "fold here";

// The screen is printed as two columns for each of its 200 rows, every line of print ending
// with its last one: its middle lies half of that back from where the lines end.
constexpr int kHalfScreenColumns = 200;

struct Letter {
  char c;
  std::array<std::uint8_t, kLetterHeight> rows;  // bit 4 is the leftmost cell
};

constexpr std::array<Letter, 7> kLetters = {{
    {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {'l', {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x13, 0x0D}},
    {'h', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
}};

// Which pixels are within the clearance of ink, found before anything is drawn.
class InkNearby {
 public:
  explicit InkNearby(const PagePicture& picture) : width_(picture.width), height_(picture.height) {
    // Summed counts of inked pixels, so any rectangle is looked at in four steps.
    sums_.assign(static_cast<std::size_t>(width_ + 1) * (height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
      int row = 0;
      for (int x = 0; x < width_; ++x) {
        row += picture.grey[static_cast<std::size_t>(y) * width_ + x] < 255 ? 1 : 0;
        Sum(x + 1, y + 1) = Sum(x + 1, y) + row;
      }
    }
  }

  bool Near(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0 - kClearance, 0, width_);
    y0 = std::clamp(y0 - kClearance, 0, height_);
    x1 = std::clamp(x1 + kClearance, 0, width_);
    y1 = std::clamp(y1 + kClearance, 0, height_);
    return Sum(x1, y1) - Sum(x0, y1) - Sum(x1, y0) + Sum(x0, y0) > 0;
  }

 private:
  int& Sum(int x, int y) { return sums_[static_cast<std::size_t>(y) * (width_ + 1) + x]; }
  int Sum(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (width_ + 1) + x]; }

  int width_;
  int height_;
  std::vector<int> sums_;
};

void Shade(PagePicture& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  std::uint8_t& pixel = picture.grey[static_cast<std::size_t>(y) * picture.width + x];
  pixel = std::min<std::uint8_t>(pixel, kFoldGuideGrey);
}

// A dashed line, along x when `across` or along y, each pixel left out near ink.
void DashedLine(PagePicture& picture, const InkNearby& ink, int at, bool across) {
  const int length = across ? picture.width : picture.height;
  for (int along = 0; along < length; ++along) {
    if (along % (kDash + kGap) >= kDash) continue;
    const int x = across ? along : at;
    const int y = across ? at : along;
    if (ink.Near(x, y, x + kLineWidth, y + kLineWidth)) continue;
    for (int w = 0; w < kLineWidth; ++w) Shade(picture, across ? x : x + w, across ? y + w : y);
  }
}

// The note with its top left corner at (x, y), where it fits on the sheet clear of ink.
void Note(PagePicture& picture, const InkNearby& ink, int x, int y) {
  const int width = static_cast<int>(kNote.size()) * kLetterAdvance;
  const int height = kLetterHeight * kLetterScale;
  if (x < 0 || y < 0 || x + width > picture.width || y + height > picture.height) return;
  if (ink.Near(x, y, x + width, y + height)) return;
  for (std::size_t i = 0; i < kNote.size(); ++i) {
    const auto letter = std::find_if(kLetters.begin(), kLetters.end(),
                                     [&](const Letter& l) { return l.c == kNote[i]; });
    if (letter == kLetters.end()) continue;
    for (int row = 0; row < kLetterHeight; ++row) {
      for (int cell = 0; cell < kLetterWidth; ++cell) {
        if (((letter->rows[static_cast<std::size_t>(row)] >> (kLetterWidth - 1 - cell)) & 1) == 0) {
          continue;
        }
        for (int dy = 0; dy < kLetterScale; ++dy) {
          for (int dx = 0; dx < kLetterScale; ++dx) {
            Shade(picture, x + static_cast<int>(i) * kLetterAdvance + cell * kLetterScale + dx,
                  y + row * kLetterScale + dy);
          }
        }
      }
    }
  }
}

}  // namespace

std::optional<CardFolds> FindCardFolds(const PrintedPage& page, PaperSize paper) {
  if (!page.bit_images) return std::nullopt;
  const PrintedPage::Area& area = *page.bit_images;
  // The letter-size page lies centred on the sheet, as in its picture.
  const int offset_x = (PaperWidth(paper) - PaperWidth(PaperSize::kLetter)) / 2;
  const int offset_y = (PaperHeight(paper) - PaperHeight(PaperSize::kLetter)) / 2;
  const int fold_column = area.right - kHalfScreenColumns;
  const int fold_row = (area.top + area.bottom) / 2;
  return CardFolds{
      .x = offset_x + fold_column * PagePicture::kDotsPerInch / PrintedPage::kColumnsPerInch,
      .y = offset_y + fold_row * PagePicture::kDotsPerInch / PrintedPage::kRowsPerInch};
}

void DrawFoldGuides(PagePicture& picture, const CardFolds& folds) {
  const InkNearby ink(picture);
  DashedLine(picture, ink, folds.x, false);
  DashedLine(picture, ink, folds.y, true);
  const int note_height = kLetterHeight * kLetterScale;
  // Beside each line near the sheet's edge, where the margin is.
  Note(picture, ink, folds.x + kNoteGap, kNoteGap + kClearance);
  Note(picture, ink,
       picture.width - kNoteGap - kClearance - static_cast<int>(kNote.size()) * kLetterAdvance,
       folds.y - kNoteGap - note_height);
}

}  // namespace jubilora
