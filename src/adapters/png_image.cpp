/*
 * Writes 8-bit grey or RGB pictures as PNG files through libpng. WriteRgbPng unpacks whole-number
 * pixels into bytes and hands them to the path form of WritePng, which wraps the stream form in
 * WriteWholeFile. Consistent guards both forms, because WriteRows walks the bytes by width, height
 * and channels without checking again.
 */
#include "adapters/png_image.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "adapters/staged_file.h"

namespace jubilora {
namespace {

// libpng reports errors by a long jump: this function holds no C++ objects of its own.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, const PngPicture& picture) {
  // An error in a later libpng call comes back to this point, which then returns false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8,
               picture.channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Without a known resolution the chunk is left out altogether.
  if (picture.pixels_per_metre != 0) {
    png_set_pHYs(png, info, picture.pixels_per_metre, picture.pixels_per_metre,
                 PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * picture.channels;
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.bytes.data() + row_bytes * static_cast<std::size_t>(y));
  }
  png_write_end(png, nullptr);
  return true;
}

// Bytes beyond the last row are allowed and ignored; too few would let WriteRows read past the
// end.
bool Consistent(const PngPicture& picture) {
  return picture.width > 0 && picture.height > 0 &&
         (picture.channels == 1 || picture.channels == 3) &&
         picture.bytes.size() >= static_cast<std::size_t>(picture.width) * picture.height *
                                     static_cast<std::size_t>(picture.channels);
}

}  // namespace

bool WritePng(std::FILE* file, const PngPicture& picture) {
  if (!Consistent(picture)) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool written = info != nullptr && WriteRows(png, info, file, picture);
  // Reached after success and failure alike, so the libpng structures are freed either way.
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return written && std::fflush(file) == 0;
}

bool WritePng(const std::filesystem::path& path, const PngPicture& picture) {
  // Checked here too, so that a bad picture fails before a file is begun.
  if (!Consistent(picture)) return false;
  return WriteWholeFile(path, [&](std::FILE* file) { return WritePng(file, picture); });
}

bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 std::span<const std::uint32_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) {
    return false;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    // The narrowing casts keep the low 8 bits: 0x112233 gives 0x11, 0x22, 0x33, and bits above the
    // red are dropped.
    bytes.push_back(static_cast<std::uint8_t>(pixels[i] >> 16));
    bytes.push_back(static_cast<std::uint8_t>(pixels[i] >> 8));
    bytes.push_back(static_cast<std::uint8_t>(pixels[i]));
  }
  // The picture only views `bytes`, which must live until this call returns.
  return WritePng(path, {.width = width, .height = height, .channels = 3, .bytes = bytes});
}

}  // namespace jubilora
