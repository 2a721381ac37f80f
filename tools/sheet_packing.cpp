/*
 * Packs a folder of indexed images into one compressed sheet file and unpacks such a file again.
 * Packing reads the manifest, loads the images, lays them out behind an index of word positions,
 * run-length encodes the result and puts the stream's length in front. Unpacking decodes the
 * stream, follows the index and writes the images with a new manifest. The manifest's order fixes
 * the image numbers, so it must survive both directions. A sheet that breaks a limit is refused
 * with an exception, not trimmed.
 */
#include "sheet_packing.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

#include "pictures/sheet_decoder.h"

namespace jubilora::sheets {
namespace {

// Control bytes 1 to 127 announce that many literal bytes; a repeat is written as 128 plus its
// length, so 127 is the longest run for both.
constexpr std::size_t kLongestRun = 127;
constexpr std::uint8_t kRepeat = 128;
// The block header states the width in bits, two per pixel, in a 16-bit word. With whole bytes per
// row the widest image is 32764 pixels, or 65528 bits.
constexpr int kLargestWidthBits = 65535;

std::string Thousands(std::size_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 16384 has three left at its
    // third digit and becomes 16,384.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Carriage returns go too, so a manifest with CR LF line ends works. A blank line comes back
// empty.
std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// The position counts words, not bytes: word 3 is bytes 6 and 7, low byte first.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t word, std::size_t value) {
  bytes[2 * word] = static_cast<std::uint8_t>(value);
  bytes[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Unlike PutWord, this takes a byte offset. The caller makes sure that both bytes exist.
std::size_t GetWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::size_t{bytes[at]} | std::size_t{bytes[at + 1]} << 8;
}

void CheckImage(const NamedImage& named) {
  const IndexedImage& image = named.image;
  if (image.width % 4 != 0) {
    throw SheetError(named.name + ": width " + std::to_string(image.width) +
                     " pixels is not whole bytes; make it a multiple of 4");
  }
  if (2 * image.width > kLargestWidthBits) {
    throw SheetError(named.name + ": width " + std::to_string(image.width) +
                     " pixels is more than an image block can state");
  }
  const auto colour = std::max_element(image.pixels.begin(), image.pixels.end());
  // An image without pixels has no largest colour, so the end iterator must not be read.
  if (colour != image.pixels.end() && *colour > 3) {
    throw SheetError(named.name + ": uses colour number " + std::to_string(*colour) +
                     "; a sheet has only the four colours 0-3");
  }
}

std::size_t BlockBytes(const IndexedImage& image) {
  return 4 + static_cast<std::size_t>(image.width / 4) * static_cast<std::size_t>(image.height);
}

// Sets bits with OR, so the block's bytes must be zero beforehand, and colours must be at most 3
// or they would spill into neighbouring pixels. The leftmost pixel takes the top two bits: colours
// 1, 2, 3, 0 make 0x6C.
void PutBlock(std::vector<std::uint8_t>& sheet, std::size_t word, const IndexedImage& image) {
  PutWord(sheet, word, static_cast<std::size_t>(2 * image.width));
  PutWord(sheet, word + 1, static_cast<std::size_t>(image.height));
  const std::size_t row_bytes = static_cast<std::size_t>(image.width / 4);
  std::uint8_t* rows = sheet.data() + 2 * word + 4;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      rows[static_cast<std::size_t>(y) * row_bytes + static_cast<std::size_t>(x / 4)] |=
          static_cast<std::uint8_t>(image.At(x, y) << (6 - 2 * (x % 4)));
    }
  }
}

}  // namespace

std::vector<std::filesystem::path> ReadManifest(const std::filesystem::path& folder) {
  const std::filesystem::path manifest = folder / "sheet.txt";
  std::ifstream in(manifest);
  if (!in) throw SheetError(manifest.string() + ": cannot be read");
  std::vector<std::filesystem::path> files;
  std::string line;
  while (std::getline(in, line)) {
    const std::string name = Trimmed(line);
    // Only whole-line comments are known; a # later in a line belongs to the file name.
    if (name.empty() || name.front() == '#') continue;
    files.push_back(folder / name);
  }
  if (files.empty()) throw SheetError(manifest.string() + ": lists no images");
  return files;
}

std::vector<std::uint8_t> BuildSheet(const std::vector<NamedImage>& images) {
  if (images.empty()) throw SheetError("a sheet needs at least one image");
  // The index takes one word per image, so the first block starts right behind it.
  std::size_t words = images.size();
  std::vector<std::size_t> positions;
  for (const NamedImage& named : images) {
    CheckImage(named);
    positions.push_back(words);
    // Rounds up to whole words, because the index can only name word positions. Two images of 4 x
    // 3 pixels have blocks of 7 bytes, so they take 4 words each, start at words 2 and 6, and the
    // sheet has 20 bytes.
    words += (BlockBytes(named.image) + 1) / 2;
  }
  if (2 * words > kLargestDecodedSheet) {
    throw SheetError("the sheet decodes to " + Thousands(2 * words) + " bytes; at most " +
                     Thousands(kLargestDecodedSheet) + " fit the picture buffer");
  }
  // The zeros are needed by PutBlock and also fill the odd byte after a block.
  std::vector<std::uint8_t> sheet(2 * words, 0);
  for (std::size_t k = 0; k < images.size(); ++k) {
    PutWord(sheet, k, positions[k]);
    PutBlock(sheet, positions[k], images[k].image);
  }
  return sheet;
}

// Finds the shortest stream by working from the end, not by taking each repeat it meets. For the
// bytes 7, 9, 9, 4 one literal run costs 5 bytes, while cutting out the pair would cost 2 + 2 + 2
// = 6. Empty input gives an empty stream.
std::vector<std::uint8_t> EncodeRuns(std::span<const std::uint8_t> decoded) {
  const std::size_t n = decoded.size();
  // cost[i]: fewest stream bytes for decoded[i..n); take[i]: the run chosen there, negative
  // for a repeat.
  std::vector<std::size_t> cost(n + 1, 0);
  std::vector<long> take(n + 1, 0);
  std::vector<std::size_t> same(n + 1, 0);  // identical bytes from i on, at most 127
  // Backwards, because the cost at i builds on the finished costs of later positions.
  for (std::size_t i = n; i-- > 0;) {
    same[i] =
        i + 1 < n && decoded[i] == decoded[i + 1] ? std::min(same[i + 1] + 1, kLongestRun) : 1;
    cost[i] = std::numeric_limits<std::size_t>::max();
    // A repeat costs 2 bytes whatever its length. Repeats are tried first and only a smaller cost
    // replaces a choice, so a repeat wins a tie with a literal run.
    for (std::size_t length = 2; length <= same[i]; ++length) {
      if (2 + cost[i + length] < cost[i]) {
        cost[i] = 2 + cost[i + length];
        take[i] = -static_cast<long>(length);
      }
    }
    // A literal run of length 1 is possible at every position, so take[i] is never left at zero
    // and the loop that writes the stream always advances.
    for (std::size_t length = 1; length <= std::min(kLongestRun, n - i); ++length) {
      if (1 + length + cost[i + length] < cost[i]) {
        cost[i] = 1 + length + cost[i + length];
        take[i] = static_cast<long>(length);
      }
    }
  }
  std::vector<std::uint8_t> stream;
  stream.reserve(cost[0]);
  for (std::size_t i = 0; i < n;) {
    if (take[i] < 0) {
      const auto length = static_cast<std::size_t>(-take[i]);
      // Five equal bytes become 133 followed by the value.
      stream.push_back(static_cast<std::uint8_t>(kRepeat + length));
      stream.push_back(decoded[i]);
      i += length;
    } else {
      const auto length = static_cast<std::size_t>(take[i]);
      stream.push_back(static_cast<std::uint8_t>(length));
      stream.insert(stream.end(), decoded.begin() + static_cast<std::ptrdiff_t>(i),
                    decoded.begin() + static_cast<std::ptrdiff_t>(i + length));
      i += length;
    }
  }
  return stream;
}

std::vector<std::uint8_t> SheetFile(std::span<const std::uint8_t> decoded) {
  const std::vector<std::uint8_t> stream = EncodeRuns(decoded);
  const std::size_t size = 2 + stream.size();
  if (size > kLargestSheetFile) {
    throw SheetError("the sheet file would be " + Thousands(size) + " bytes; it must stay below " +
                     Thousands(kLargestSheetFile + 1) +
                     " (flat areas compress, noise and fine dithering do not)");
  }
  std::vector<std::uint8_t> file(size);
  // The length is stored high byte first, the opposite of the words inside the sheet, and leaves
  // out its own two bytes: 300 is written as 1, 44.
  file[0] = static_cast<std::uint8_t>(stream.size() >> 8);
  file[1] = static_cast<std::uint8_t>(stream.size());
  std::copy(stream.begin(), stream.end(), file.begin() + 2);
  return file;
}

std::vector<std::uint8_t> PackSheet(const std::filesystem::path& folder) {
  std::vector<NamedImage> images;
  for (const std::filesystem::path& file : ReadManifest(folder)) {
    // The bare file name is what error messages about this image will show.
    images.push_back({file.filename().string(), ReadIndexedPng(file)});
  }
  return SheetFile(BuildSheet(images));
}

std::vector<IndexedImage> SheetImages(std::span<const std::uint8_t> file) {
  // The program reads no more than its RawSheetArea holds.
  constexpr std::size_t kRawSheetArea = kLargestSheetFile + 1;
  std::vector<std::uint8_t> sheet(kLargestDecodedSheet, 0);
  const SheetDecodeResult decoded =
      DecodeSheetStream(file.first(std::min(file.size(), kRawSheetArea)), sheet);
  if (decoded.cut) throw SheetError("damaged sheet: its stream runs past the file or the buffer");
  // Only the bytes actually decoded count; the rest of the buffer is filler, and the bounds checks
  // below must not accept it.
  const std::span<const std::uint8_t> bytes(sheet.data(), decoded.written);
  if (bytes.size() < 2) throw SheetError("the sheet holds no index");
  // The first index word is the position of the first block, and since that block follows the
  // index directly, it is also the number of images.
  const std::size_t count = GetWord(bytes, 0);
  if (count == 0 || 2 * count > bytes.size()) throw SheetError("the sheet holds no index");

  std::vector<IndexedImage> images;
  for (std::size_t k = 1; k <= count; ++k) {
    const std::string image_name = "image " + std::to_string(k);
    // Images count from 1 but index words from 0, and doubling turns a word position into a byte
    // offset.
    const std::size_t at = 2 * GetWord(bytes, 2 * (k - 1));
    if (at + 4 > bytes.size()) throw SheetError(image_name + " lies outside the sheet");
    const std::size_t width_bits = GetWord(bytes, at);
    const std::size_t height = GetWord(bytes, at + 2);
    // A row must fill whole bytes, which is 8 bits or 4 pixels.
    if (width_bits % 8 != 0) throw SheetError(image_name + " is not whole bytes wide");
    const std::size_t row_bytes = width_bits / 8;
    if (at + 4 + row_bytes * height > bytes.size()) {
      throw SheetError(image_name + " runs past the end of the sheet");
    }
    // Two bits make a pixel: 320 bits are 160 pixels, held in 40 bytes per row.
    IndexedImage image{static_cast<int>(width_bits / 2), static_cast<int>(height), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * height);
    for (std::size_t y = 0; y < height; ++y) {
      for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x) {
        const std::uint8_t byte = bytes[at + 4 + y * row_bytes + x / 4];
        // Undoes the packing in PutBlock: the first pixel of a byte is shifted down by 6, the
        // fourth by 0.
        image.pixels[y * static_cast<std::size_t>(image.width) + x] =
            static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3);
      }
    }
    images.push_back(std::move(image));
  }
  return images;
}

void UnpackSheet(std::span<const std::uint8_t> file, const std::filesystem::path& folder) {
  // Decoded completely before the folder is touched, so a damaged sheet leaves nothing on disk.
  const std::vector<IndexedImage> images = SheetImages(file);
  std::filesystem::create_directories(folder);
  std::ofstream manifest(folder / "sheet.txt");
  manifest << "# The sheet's images, image 1 first\n";
  for (std::size_t k = 1; k <= images.size(); ++k) {
    char name[32];
    // Two digits at least; image 100 simply gets a longer name. The order comes from the manifest,
    // not from sorting the names.
    std::snprintf(name, sizeof name, "image-%02zu.png", k);
    WriteIndexedPng(folder / name, images[k - 1]);
    manifest << name << "\n";
  }
  // Flushing brings out write errors that buffering would hide. A failed open shows here as well,
  // since the stream stays in its failed state.
  if (!manifest.flush()) throw SheetError((folder / "sheet.txt").string() + ": cannot be written");
}

}  // namespace jubilora::sheets
