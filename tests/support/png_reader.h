#pragma once

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace jubilora::test {

// libpng's reading state for one file, released when it goes out of scope. Open tells whether
// the file could be opened.
struct PngReader {
  explicit PngReader(const std::filesystem::path& path) : file(std::fopen(path.c_str(), "rb")) {
    if (file == nullptr) return;
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    info = png != nullptr ? png_create_info_struct(png) : nullptr;
  }
  ~PngReader() {
    png_destroy_read_struct(&png, &info, nullptr);
    if (file != nullptr) std::fclose(file);
  }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  bool Open() const { return info != nullptr; }

  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

}  // namespace jubilora::test
