/*
 * Reads and writes palette PNG files through libpng, handing pixels over as one index byte each.
 * Reading checks the signature, then the header, then the colour type and size, and only after
 * that allocates pixels and decodes the rows. Writing sends a fixed four-colour palette with the
 * indices. The helpers that call setjmp turn libpng errors into a false result, which the public
 * functions turn into exceptions, while one owner object releases the file and the libpng
 * structures on every way out.
 */
#include "indexed_png.h"

#include <png.h>

#include <cstdio>
#include <string>

namespace jubilora::sheets {
namespace {

// libpng reports errors by a long jump: the functions that set the jump point hold no C++
// objects, and everything they fill was made before.
struct PngFile {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Chooses the matching libpng destroy call, so it must be set before the structures are created.
  bool writing = false;

  // Also runs when setup stopped halfway: the libpng destroy calls accept null structures, and the
  // file is closed only if it is open.
  ~PngFile() {
    if (writing) {
      png_destroy_write_struct(&png, &info);
    } else {
      png_destroy_read_struct(&png, &info, nullptr);
    }
    if (file != nullptr) std::fclose(file);
  }
};

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int colour_type = 0;
};

bool ReadHeader(PngFile& f, PngHeader& header) {
  // An error in a libpng call below returns here a second time with a nonzero value.
  if (setjmp(png_jmpbuf(f.png))) return false;
  png_init_io(f.png, f.file);
  png_read_info(f.png, f.info);
  png_get_IHDR(f.png, f.info, &header.width, &header.height, &header.bit_depth, &header.colour_type,
               nullptr, nullptr, nullptr);
  if (header.colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(f.png);  // one byte per index, whatever the bit depth
    png_set_interlace_handling(f.png);
    // Applies the two requests above, so they must come first. Afterwards a row takes exactly one
    // byte per pixel, which is the spacing RowPointers uses.
    png_read_update_info(f.png, f.info);
  }
  return true;
}

bool ReadRows(PngFile& f, png_bytepp rows) {
  if (setjmp(png_jmpbuf(f.png))) return false;
  png_read_image(f.png, rows);
  // Reads the chunks after the pixels too, so damage there also counts as a failure.
  png_read_end(f.png, nullptr);
  return true;
}

bool WriteAll(PngFile& f, const PngHeader& header, const png_color* palette, png_bytepp rows) {
  if (setjmp(png_jmpbuf(f.png))) return false;
  png_init_io(f.png, f.file);
  png_set_IHDR(f.png, f.info, header.width, header.height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(f.png, f.info, palette, 4);
  png_write_info(f.png, f.info);
  png_write_image(f.png, rows);
  png_write_end(f.png, nullptr);
  return true;
}

// The pointers lead into the vector's own storage, so it must not be resized or destroyed while
// they are in use.
std::vector<png_bytep> RowPointers(std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = pixels.data() + y * static_cast<std::size_t>(width);
  }
  return rows;
}

}  // namespace

IndexedImage ReadIndexedPng(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  PngFile f;
  f.file = std::fopen(path.c_str(), "rb");
  if (f.file == nullptr) throw SheetError(name + ": cannot be opened");
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, f.file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    throw SheetError(name + ": not a PNG file");
  }
  f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (f.png == nullptr) throw SheetError(name + ": out of memory");
  f.info = png_create_info_struct(f.png);
  if (f.info == nullptr) throw SheetError(name + ": out of memory");
  // The signature check has already consumed these 8 bytes, and libpng must not expect them again.
  png_set_sig_bytes(f.png, sizeof signature);

  PngHeader header;
  if (!ReadHeader(f, header)) throw SheetError(name + ": damaged PNG file");
  if (header.colour_type != PNG_COLOR_TYPE_PALETTE) {
    throw SheetError(name +
                     ": not an indexed (palette) PNG; save it with the colour numbers "
                     "0-3 as palette entries");
  }
  // Far beyond any sheet; keeps a damaged header from asking for gigabytes.
  constexpr std::uint64_t kLargestPixelCount = 1 << 24;
  // Multiplied in 64 bits, because 65536 x 65536 would wrap to 0 in 32. An image of 4096 x 4096 is
  // just allowed. The check comes before the narrowing to int and the allocation.
  if (std::uint64_t{header.width} * header.height > kLargestPixelCount) {
    throw SheetError(name + ": " + std::to_string(header.width) + " x " +
                     std::to_string(header.height) + " pixels is far too large for a sheet");
  }
  IndexedImage image{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height));
  std::vector<png_bytep> rows = RowPointers(image.pixels, image.width, image.height);
  if (!ReadRows(f, rows.data())) throw SheetError(name + ": damaged PNG file");
  return image;
}

void WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image) {
  const std::string name = path.string();
  PngFile f;
  f.writing = true;
  // Opening for writing empties an existing file, so its old content is gone even if a later step
  // fails.
  f.file = std::fopen(path.c_str(), "wb");
  if (f.file == nullptr) throw SheetError(name + ": cannot be written");
  f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (f.png == nullptr) throw SheetError(name + ": out of memory");
  f.info = png_create_info_struct(f.png);
  if (f.info == nullptr) throw SheetError(name + ": out of memory");

  png_color palette[4];
  for (int i = 0; i < 4; ++i) {
    // Splits 0xRRGGBB into bytes by dropping the higher bits: 0x55FFFF gives 0x55, 0xFF, 0xFF.
    palette[i] = {static_cast<png_byte>(kSheetColours[i] >> 16),
                  static_cast<png_byte>(kSheetColours[i] >> 8),
                  static_cast<png_byte>(kSheetColours[i])};
  }
  // libpng takes pointers to writable rows, and the caller's image is const, so it gets a copy.
  std::vector<std::uint8_t> pixels = image.pixels;
  std::vector<png_bytep> rows = RowPointers(pixels, image.width, image.height);
  const PngHeader header{static_cast<png_uint_32>(image.width),
                         static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE};
  if (!WriteAll(f, header, palette, rows.data())) throw SheetError(name + ": cannot be written");
  // Closing writes out what is still buffered, so a full disk may show only here. The pointer is
  // cleared on both paths because the destructor would otherwise close the file twice.
  if (std::fclose(f.file) != 0) {
    f.file = nullptr;
    throw SheetError(name + ": cannot be written");
  }
  f.file = nullptr;
}

}  // namespace jubilora::sheets
