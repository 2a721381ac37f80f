#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace jubilora {

// The paper and print head of a 9-pin dot-matrix printer, as far as the program's printouts use
// them. Horizontal positions count 1/60 inch and vertical ones 1/216 inch, both from the top left
// corner of a letter-size sheet (8.5 x 11 inches).
//
// Two printer languages are understood, told apart by their own control codes:
// - ESC/P: ESC K n1 n2 and n1 + 256 n2 bytes of single-density bit image (60 columns an inch,
//   8 dots 1/72 inch apart, the most significant bit at the top), ESC 3 n (line spacing n/216
//   inch), ESC 2 (1/6 inch), ESC @ (initialise: 1/6 inch);
// - the 9-pin printer's own graphics mode: ETX starts it; every byte is then a column of
//   8 dots, the least significant bit at the top, at the same pitch as ESC K (60 columns an
//   inch, dots 1/72 inch apart); ETX SO ends the graphics line (carriage return and a feed of
//   the 8 dots' height, 8/72 inch), ETX ETX is the data byte 03, ETX STX leaves graphics mode.
// Both: CR returns the head, LF feeds one line spacing (1/6 inch at first), FF ejects the page,
// a printable character moves the head 1/10 inch (text itself is not drawn), any other byte is
// ignored. Printing starts 1/4 inch from the left edge and 1/3 inch below the top edge; dots
// past 8 inches of line are lost, as on the printer.
struct PrintedPage {
  static constexpr int kColumnsPerInch = 60;
  static constexpr int kRowsPerInch = 216;
  static constexpr int kWidthColumns = 85 * kColumnsPerInch / 10;
  static constexpr int kHeightRows = 11 * kRowsPerInch;

  struct Dot {
    int column = 0;
    int row = 0;  // the top of the dot's 1/72-inch pin pitch
    bool operator==(const Dot&) const = default;
  };
  std::vector<Dot> dots;
  // Where the bit-image columns went, blank ones too: columns [left, right) and rows
  // [top, bottom). None on a page without bit images.
  struct Area {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const Area&) const = default;
  };
  std::optional<Area> bit_images;
  // Degrees clockwise that show the page's pictures upright. The program prints its screen a
  // quarter turn round: the 9-pin printer's own graphics with the screen's top at the left of
  // the paper, ESC/P bit images with it at the right. 0 for a page without pictures.
  int upright_rotation = 0;
};

// The pages a printout comes out as: every page ejected by a form feed or by running past the
// bottom of the sheet, and the last one if anything was printed on it.
std::vector<PrintedPage> InterpretPrintout(std::span<const std::uint8_t> bytes);

// The sheet a page picture is made for. The printer's continuous paper is letter size; on an
// A4 sheet its page lies centred, as the printed area lies centred across continuous paper.
enum class PaperSize { kLetter, kA4 };

// A picture of a page: white paper with round black dots 1/50 inch across, one byte of
// grey a pixel, row by row.
struct PagePicture {
  static constexpr int kDotsPerInch = 216;
  PaperSize paper = PaperSize::kLetter;
  int width = 0;  // pixels
  int height = 0;
  int upright_rotation = 0;  // as the printed page's
  std::vector<std::uint8_t> grey;
};
// The size of a sheet in pixels of a page picture.
int PaperWidth(PaperSize paper);
int PaperHeight(PaperSize paper);
PagePicture RenderPage(const PrintedPage& page, PaperSize paper = PaperSize::kLetter);

// Writes the picture as an 8-bit greyscale PNG that knows its size on paper; false when it
// cannot be written.
bool WritePagePng(const std::filesystem::path& path, const PagePicture& picture);
// The same into a stream the caller closes.
bool WritePagePng(std::FILE* file, const PagePicture& picture);

}  // namespace jubilora
