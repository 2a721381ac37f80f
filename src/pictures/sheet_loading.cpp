#include "pictures/sheet_loading.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/device_error.h"
#include "pictures/sheet_decoder.h"

namespace jubilora {
namespace {

constexpr std::size_t kNameBufferBytes = 128;
constexpr std::size_t kDefaultRequest = 65520;

// The internal loader behind BltHsload; returns the status.
int Hsload(SystemFiles& files, std::string_view file_name, std::uint16_t start_sector,
           std::uint16_t byte_count, std::span<std::uint8_t> destination) {
  // The name travels as a zero-ended string in a fixed buffer; a longer name is refused rather
  // than cut to some other file's name.
  if (file_name.size() >= kNameBufferBytes) return kBadFileName;
  std::array<char, kNameBufferBytes> name{};
  std::copy(file_name.begin(), file_name.end(), name.begin());
  if (start_sector != 0) return kIllegalFunctionCall;

  const std::size_t request =
      std::min(byte_count == 0 ? kDefaultRequest : std::size_t{byte_count}, destination.size());
  const SystemFiles::OpenResult opened = files.Open(
      std::string_view(name.data(), std::strlen(name.data())), SystemFiles::Access::kRead);
  if (opened.error != 0) return opened.error;
  const std::size_t delivered = files.Read(opened.handle, destination.first(request));
  files.Close(opened.handle);
  return delivered == request ? kSheetFilledRequest : kSheetReadShort;
}

}  // namespace

void BltHsload(SystemFiles& files, std::string_view file_name, std::uint16_t start_sector,
               std::uint16_t byte_count, std::span<std::uint8_t> destination, int& status) {
  status = Hsload(files, file_name, start_sector, byte_count, destination);
}

void DecodePictureSheet(PictureBufferStore& buffer) {
  DecodeSheetStream(buffer.RawSheetArea(), buffer.SheetArea());
}

void LoadPictureSheet(Pictures& pictures, std::string_view file_name) {
  // Callers go on with whatever the buffer holds; the status is not looked at.
  int status = kSheetReadShort;
  PictureBufferStore& buffer = pictures.state.PictureBuffer;
  BltHsload(pictures.files, file_name, 0, 0, buffer.RawSheetArea(), status);
  DecodePictureSheet(buffer);
}

ImageBlockBytes SheetImageBlock(const PictureBufferStore& buffer, int image) {
  constexpr std::size_t kSheetWords = PictureBufferStore::kSheetAreaBytes / 2;
  const std::size_t index_words = std::min<std::size_t>(buffer.Word(0), kSheetWords);
  if (image < 1 || static_cast<std::size_t>(image) > index_words) return {};
  const std::size_t start = 2 * std::size_t{buffer.Word(static_cast<std::size_t>(image) - 1)};
  if (start + kImageBlockHeaderBytes > PictureBufferStore::kSheetAreaBytes) return {};
  return buffer.SheetArea().subspan(start);
}

}  // namespace jubilora
