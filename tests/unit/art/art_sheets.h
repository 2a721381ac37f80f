#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/png_reader.h"

// The art sources of the picture sheets (assets/JBnn: indexed PNG files listed in sheet.txt),
// read as colour numbers for the tests of the shipped art.
namespace jubilora::test::art {

// One image: colour numbers 0-3, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::array<std::uint8_t, 3>> palette;

  int Columns() const { return width / 4; }
  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

struct ArtSheet {
  std::string name;
  std::vector<std::string> files;
  std::vector<Picture> images;

  int Count() const { return static_cast<int>(images.size()); }
  // Image k, counted from 1 as the program counts them.
  const Picture& Image(int k) const { return images.at(static_cast<std::size_t>(k - 1)); }
};

inline std::filesystem::path AssetsFolder() {
  return std::filesystem::path(JUBILORA_FIXTURES_DIR).parent_path().parent_path() / "assets";
}

namespace detail {

using test::PngReader;

// libpng reports errors by a long jump: these functions hold no C++ objects of their own.
inline bool ReadInfo(PngReader& r, png_uint_32& width, png_uint_32& height, int& colour_type) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  int bit_depth = 0;
  png_get_IHDR(r.png, r.info, &width, &height, &bit_depth, &colour_type, nullptr, nullptr, nullptr);
  png_set_packing(r.png);
  png_read_update_info(r.png, r.info);
  return true;
}

inline bool ReadPalette(PngReader& r, png_colorp& colours, int& count) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  return png_get_PLTE(r.png, r.info, &colours, &count) != 0;
}

inline bool ReadRows(PngReader& r, png_bytepp rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_image(r.png, rows);
  png_read_end(r.png, nullptr);
  return true;
}

}  // namespace detail

inline Picture ReadPicture(const std::filesystem::path& path) {
  detail::PngReader r(path);
  if (!r.Open()) throw std::runtime_error(path.string() + ": cannot be opened");
  png_uint_32 width = 0, height = 0;
  int colour_type = 0;
  if (!detail::ReadInfo(r, width, height, colour_type) || colour_type != PNG_COLOR_TYPE_PALETTE) {
    throw std::runtime_error(path.string() + ": not an indexed PNG");
  }
  png_colorp colours = nullptr;
  int count = 0;
  if (!detail::ReadPalette(r, colours, count)) {
    throw std::runtime_error(path.string() + ": no palette");
  }
  Picture p;
  p.width = static_cast<int>(width);
  p.height = static_cast<int>(height);
  for (int i = 0; i < count; ++i)
    p.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  p.pixels.resize(static_cast<std::size_t>(width) * height);
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = p.pixels.data() + y * width;
  if (!detail::ReadRows(r, rows.data())) throw std::runtime_error(path.string() + ": damaged");
  return p;
}

// The images of sheet "JBnn" in the order its manifest lists them.
inline ArtSheet ReadArtSheet(const std::string& name) {
  ArtSheet sheet{name, {}, {}};
  const std::filesystem::path folder = AssetsFolder() / name;
  std::ifstream manifest(folder / "sheet.txt");
  if (!manifest) throw std::runtime_error(name + ": no sheet.txt");
  std::string line;
  while (std::getline(manifest, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const auto last = line.find_last_not_of(" \t\r");
    sheet.files.push_back(line.substr(first, last - first + 1));
    sheet.images.push_back(ReadPicture(folder / sheet.files.back()));
  }
  return sheet;
}

// Sheets are read once for all tests that look at them.
inline const ArtSheet& Sheet(const std::string& name) {
  static std::vector<std::unique_ptr<ArtSheet>> cache;
  for (const auto& s : cache) {
    if (s->name == name) return *s;
  }
  cache.push_back(std::make_unique<ArtSheet>(ReadArtSheet(name)));
  return *cache.back();
}

}  // namespace jubilora::test::art
