#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "indexed_png.h"

namespace jubilora::sheets {

// What the program's loader and picture buffer take.
inline constexpr std::size_t kLargestSheetFile = 22001;
inline constexpr std::size_t kLargestDecodedSheet = 32000;

struct NamedImage {
  std::string name;
  IndexedImage image;
};

// The image files listed by `folder`/sheet.txt, in image order: one name a line, relative to
// the folder; blank lines and lines starting with # are ignored.
std::vector<std::filesystem::path> ReadManifest(const std::filesystem::path& folder);

// Lays the images out as a decoded sheet: the index of word positions, then each image's block
// on a word boundary. Refuses colour numbers above 3, widths that are not whole bytes and a
// sheet of more than 32,000 bytes.
std::vector<std::uint8_t> BuildSheet(const std::vector<NamedImage>& images);

// The shortest run-length stream that decodes to `decoded`.
std::vector<std::uint8_t> EncodeRuns(std::span<const std::uint8_t> decoded);

// The sheet file: the stream's length, high byte first, then the stream. Refuses a file of
// 22,002 bytes or more.
std::vector<std::uint8_t> SheetFile(std::span<const std::uint8_t> decoded);

// Reads the manifest and its PNG files in `folder` and packs them into a sheet file.
std::vector<std::uint8_t> PackSheet(const std::filesystem::path& folder);

// The images of a sheet file, image 1 first. A file that does not decode to a whole sheet is
// refused.
std::vector<IndexedImage> SheetImages(std::span<const std::uint8_t> file);

// Writes a sheet file's images as image-01.png, image-02.png ... with their manifest.
void UnpackSheet(std::span<const std::uint8_t> file, const std::filesystem::path& folder);

}  // namespace jubilora::sheets
