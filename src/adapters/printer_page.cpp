/*
 * Plays a printer: turns a printout's bytes into dots on pages, and the dots into antialiased grey
 * pictures that can be written as PNG files. InterpretPrintout reads the bytes and passes control
 * to Escape or OwnGraphics, which share its Reader and Printer, so each goes on exactly where the
 * last one stopped. Printer keeps the head's position and gathers the pages. RenderPage then draws
 * one page on a chosen paper; the interpretation itself knows only the letter-size page.
 */
#include "adapters/printer_page.h"

#include <algorithm>
#include <array>
#include <optional>

#include "adapters/png_image.h"
#include "adapters/staged_file.h"

namespace jubilora {
namespace {

constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kShiftOut = 0x0E;
constexpr std::uint8_t kEscape = 0x1B;

constexpr int kLeftMargin = PrintedPage::kColumnsPerInch / 4;
constexpr int kTopMargin = PrintedPage::kRowsPerInch / 3;
// The printable line is 8 inches, counted from the left margin.
constexpr int kLineColumns = 8 * PrintedPage::kColumnsPerInch;
constexpr int kPins = 8;
// The pins stand 1/72 inch apart.
constexpr int kPinPitch = PrintedPage::kRowsPerInch / 72;
constexpr int kDefaultLineSpacing = PrintedPage::kRowsPerInch / 6;
constexpr int kTextAdvance = PrintedPage::kColumnsPerInch / 10;
constexpr int kRotationForOwnGraphics = 90;
constexpr int kRotationForEscP = 270;

// The head and the paper under it.
class Printer {
 public:
  // One column of up to 8 dots at the head, which then moves on by one column.
  void Column(std::uint8_t dots, bool top_dot_is_high_bit) {
    // Columns past the end of the line leave no dots, but the head's count still moves on.
    if (column_ < kLineColumns) {
      const PrintedPage::Area swept{.left = kLeftMargin + column_,
                                    .right = kLeftMargin + column_ + 1,
                                    .top = row_,
                                    .bottom = row_ + kPins * kPinPitch};
      // The area grows with blank columns too, since it records where the head passed, not where
      // it printed. Its right and bottom edges are exclusive.
      std::optional<PrintedPage::Area>& area = page_.bit_images;
      area = !area ? swept
                   : PrintedPage::Area{.left = std::min(area->left, swept.left),
                                       .right = std::max(area->right, swept.right),
                                       .top = std::min(area->top, swept.top),
                                       .bottom = std::max(area->bottom, swept.bottom)};
      for (int pin = 0; pin < kPins; ++pin) {
        // The two kinds of graphics order their bits oppositely: 0x80 is the top dot when the high
        // bit is on top, and the bottom dot otherwise.
        const int bit = top_dot_is_high_bit ? kPins - 1 - pin : pin;
        if ((dots >> bit) & 1)
          page_.dots.push_back({kLeftMargin + column_, row_ + pin * kPinPitch});
      }
      // Blank columns have no say in the rotation; the last column with a dot decides for the
      // page.
      if (dots != 0) {
        page_.upright_rotation = top_dot_is_high_bit ? kRotationForEscP : kRotationForOwnGraphics;
      }
    }
    ++column_;
  }
  void Advance(int columns) { column_ += columns; }
  void CarriageReturn() { column_ = 0; }
  // Continuous paper: a feed past the bottom of a sheet goes on at the top of the next.
  void Feed(int rows) {
    // The rows left over carry on to the next sheet: 10 rows above the bottom, a feed of 30 lands
    // on row 20, with no top margin added. One call ejects one sheet at most, so a feed must not
    // be longer than a sheet.
    row_ += rows;
    if (row_ >= PrintedPage::kHeightRows) {
      Eject();
      row_ -= PrintedPage::kHeightRows;
    }
  }
  void FormFeed() {
    // Ejects a sheet even when it is blank, unlike Finish.
    Eject();
    row_ = kTopMargin;
    column_ = 0;
  }
  int LineSpacing() const { return line_spacing_; }
  void SetLineSpacing(int rows) { line_spacing_ = rows; }

  // The last sheet counts only if it has dots, so a closing form feed adds no empty page. The
  // pages are moved out: call it once, at the end.
  std::vector<PrintedPage> Finish() {
    if (!page_.dots.empty()) Eject();
    return std::move(ejected_);
  }

 private:
  void Eject() {
    ejected_.push_back(std::move(page_));
    // Clears the dots, the bit-image area and the rotation together, so none of them leaks into
    // the next sheet.
    page_ = {};
  }

  std::vector<PrintedPage> ejected_;
  PrintedPage page_;
  int column_ = 0;
  int row_ = kTopMargin;
  int line_spacing_ = kDefaultLineSpacing;
};

// The printout's bytes in order; a printout cut short simply ends.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::uint8_t> Next() {
    if (at_ == bytes_.size()) return std::nullopt;
    return bytes_[at_++];
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Handles what follows an escape byte, which the caller has already taken.
void Escape(Reader& in, Printer& printer) {
  const auto command = in.Next();
  if (!command) return;
  switch (*command) {
    case '@':
    case '2':
      // Both commands restore only the line spacing; the head stays where it is.
      printer.SetLineSpacing(kDefaultLineSpacing);
      break;
    case '3':
      // The operand is used as a number of rows as it stands, from 0 to 255.
      if (const auto spacing = in.Next()) printer.SetLineSpacing(*spacing);
      break;
    case 'K': {
      const auto low = in.Next();
      const auto high = in.Next();
      if (!low || !high) return;
      // The count comes low byte first: 224 and 1 give 224 + 256 = 480 columns. The data is
      // consumed here, so that a dot pattern equal to a control code is not obeyed as one.
      for (int count = *low + 256 * *high; count > 0; --count) {
        const auto dots = in.Next();
        if (!dots) return;
        printer.Column(*dots, true);
      }
      break;
    }
    default:  // a command the program never sends: only its code is passed over
      break;
  }
}

// Starts after the opening ETX and runs until ETX STX or the end of the bytes. In this mode a byte
// other than ETX is a column of dots, even one that is a line feed or an escape elsewhere.
void OwnGraphics(Reader& in, Printer& printer) {
  while (const auto byte = in.Next()) {
    if (*byte != kEtx) {
      printer.Column(*byte, false);
      continue;
    }
    const auto control = in.Next();
    if (!control) return;
    switch (*control) {
      case kEtx:
        // A doubled ETX stands for one column with the pattern 0x03.
        printer.Column(kEtx, false);
        break;
      case kShiftOut:
        printer.CarriageReturn();
        // Feeds exactly the height of the 8 pins, so that the next band joins this one without a
        // gap.
        printer.Feed(kPins * kPinPitch);
        break;
      case kStx:
        return;
      default:
        break;
    }
  }
}

// Dots are drawn with antialiased stamps, one for each position of a dot's centre within a
// pixel, in tenths of a pixel.
constexpr int kTenthsPerColumn = 10 * PagePicture::kDotsPerInch / PrintedPage::kColumnsPerInch;
constexpr int kTenthsPerRow = 10 * PagePicture::kDotsPerInch / PrintedPage::kRowsPerInch;
// A dot is 1/50 inch (half a millimetre) across: the pins are about a third of a millimetre
// thick, and the ribbon's ink spreads a little.
constexpr double kDotRadius = PagePicture::kDotsPerInch / 100.0;
// Wide enough for any position: the radius is 2.16 pixels and the centre at most 0.9 into its
// pixel, so the dot ends at 3.06, inside pixel 3.
constexpr int kStampReach = 3;
constexpr int kStampSide = 2 * kStampReach + 1;
constexpr int kSamples = 8;

using Stamp = std::array<std::uint8_t, kStampSide * kStampSide>;

// Each pixel's cover is measured with 8 by 8 sample points: all 64 inside the dot give 255, and 32
// give 127.
Stamp MakeStamp(int tenth_x, int tenth_y) {
  const double centre_x = tenth_x / 10.0;
  const double centre_y = tenth_y / 10.0;
  Stamp stamp{};
  for (int dy = -kStampReach; dy <= kStampReach; ++dy) {
    for (int dx = -kStampReach; dx <= kStampReach; ++dx) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = dx + (sx + 0.5) / kSamples - centre_x;
          const double y = dy + (sy + 0.5) / kSamples - centre_y;
          if (x * x + y * y <= kDotRadius * kDotRadius) ++inside;
        }
      }
      stamp[(dy + kStampReach) * kStampSide + dx + kStampReach] =
          static_cast<std::uint8_t>(inside * 255 / (kSamples * kSamples));
    }
  }
  return stamp;
}

}  // namespace

std::vector<PrintedPage> InterpretPrintout(std::span<const std::uint8_t> bytes) {
  Printer printer;
  Reader in(bytes);
  while (const auto byte = in.Next()) {
    switch (*byte) {
      case kCarriageReturn:
        printer.CarriageReturn();
        break;
      case kLineFeed:
        printer.Feed(printer.LineSpacing());
        break;
      case kFormFeed:
        printer.FormFeed();
        break;
      case kEscape:
        Escape(in, printer);
        break;
      case kEtx:
        OwnGraphics(in, printer);
        break;
      default:
        // Text is not drawn; a printable character only moves the head by a tenth of an inch.
        if (*byte >= 0x20 && *byte < 0x7F) printer.Advance(kTextAdvance);
        break;
    }
  }
  return printer.Finish();
}

int PaperWidth(PaperSize paper) {
  // 210 mm
  return paper == PaperSize::kA4 ? 1786 : 85 * PagePicture::kDotsPerInch / 10;
}

// 297 / 25.4 * 216 is 2525.7, rounded to 2526; letter's 11 inches make 2376.
int PaperHeight(PaperSize paper) {
  // 297 mm
  return paper == PaperSize::kA4 ? 2526 : 11 * PagePicture::kDotsPerInch;
}

PagePicture RenderPage(const PrintedPage& page, PaperSize paper) {
  const int width = PaperWidth(paper);
  const int height = PaperHeight(paper);
  // The letter-size page centred on the sheet, in tenths of a pixel.
  const int offset_x = (width - PaperWidth(PaperSize::kLetter)) / 2 * 10;
  // On A4 the offsets are -250 across and 750 down: the letter page overhangs by 25 pixels on each
  // side, and what falls outside is clipped below.
  const int offset_y = (height - PaperHeight(PaperSize::kLetter)) / 2 * 10;
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(width) * height, 0);
  // One slot for each pair of tenths, filled when first needed: a centre at .3 across and .7 down
  // uses slot 37.
  std::array<std::optional<Stamp>, 100> stamps;
  for (const PrintedPage::Dot& dot : page.dots) {
    // Whole tenths of a pixel keep the position exact enough to pick a stamp. The remainders index
    // the table, so centres must not be negative; the left margin, about 54 pixels, outweighs A4's
    // overhang of 25.
    const int centre_x = offset_x + dot.column * kTenthsPerColumn + kTenthsPerColumn / 2;
    const int centre_y = offset_y + dot.row * kTenthsPerRow + kPinPitch * kTenthsPerRow / 2;
    std::optional<Stamp>& stamp =
        stamps[static_cast<std::size_t>(centre_x % 10 * 10 + centre_y % 10)];
    if (!stamp) stamp = MakeStamp(centre_x % 10, centre_y % 10);
    for (int dy = -kStampReach; dy <= kStampReach; ++dy) {
      const int y = centre_y / 10 + dy;
      if (y < 0 || y >= height) continue;
      for (int dx = -kStampReach; dx <= kStampReach; ++dx) {
        const int x = centre_x / 10 + dx;
        if (x < 0 || x >= width) continue;
        // Dots that meet inside a pixel share it: their covers add up to solid ink.
        const int cover = (*stamp)[(dy + kStampReach) * kStampSide + dx + kStampReach];
        std::uint8_t& pixel = ink[static_cast<std::size_t>(y) * width + x];
        // Capped, because a plain byte sum would wrap: 200 + 100 would become 44, a light spot
        // where dots overlap.
        pixel = static_cast<std::uint8_t>(std::min(255, pixel + cover));
      }
    }
  }
  PagePicture picture{.paper = paper,
                      .width = width,
                      .height = height,
                      .upright_rotation = page.upright_rotation,
                      .grey = {}};
  picture.grey.resize(ink.size());
  for (std::size_t i = 0; i < ink.size(); ++i) {
    // Ink counts up towards black and grey counts up towards white, so full ink, 255, becomes 0.
    picture.grey[i] = static_cast<std::uint8_t>(255 - ink[i]);
  }
  return picture;
}

bool WritePagePng(std::FILE* file, const PagePicture& picture) {
  // 216 / 0.0254 is 8503.9, rounded; the assertion below stops the build if the drawing resolution
  // changes without this number.
  constexpr std::uint32_t kPixelsPerMetre = 8504;  // 216 dots an inch
  static_assert(PagePicture::kDotsPerInch == 216);
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.grey.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    return false;
  }
  return WritePng(file, {.width = picture.width,
                         .height = picture.height,
                         .channels = 1,
                         .bytes = picture.grey,
                         .pixels_per_metre = kPixelsPerMetre});
}

bool WritePagePng(const std::filesystem::path& path, const PagePicture& picture) {
  return WriteWholeFile(path, [&](std::FILE* file) { return WritePagePng(file, picture); });
}

}  // namespace jubilora
