#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pictures/pictures.h"
#include "video/image_block.h"

namespace jubilora {

// Status values of BltHsload besides the system's error numbers.
inline constexpr int kSheetReadShort = 0;      // the file was shorter than the request
inline constexpr int kSheetFilledRequest = 8;  // the file filled (or exceeded) the request

// Reads a sheet file's bytes unchanged into `destination` with one read of up to `byte_count`
// bytes (0: the default 65,520), never more than the destination holds. Only start sector 0,
// which selects reading the named file, is supported. `status` receives kSheetReadShort,
// kSheetFilledRequest or the error number of a failed open (nothing is read then).
void BltHsload(SystemFiles& files, std::string_view file_name, std::uint16_t start_sector,
               std::uint16_t byte_count, std::span<std::uint8_t> destination, int& status);

// Decodes the RawSheetArea into the PictureBuffer from byte 0.
void DecodePictureSheet(PictureBufferStore& buffer);

// Loads the named sheet file into the PictureBuffer, replacing the sheet loaded before. A file
// that cannot be read leaves the RawSheetArea as it was, so the sheet read last is rebuilt.
void LoadPictureSheet(Pictures& pictures, std::string_view file_name);

// Image k (from 1) of the loaded sheet: the block at the word position held in word k - 1. The
// sheet stores no image count, but its index ends where image 1's block begins; an image
// number outside the index, or a block that does not lie in the sheet area, gives an empty
// block, which draws nothing.
ImageBlockBytes SheetImageBlock(const PictureBufferStore& buffer, int image);

}  // namespace jubilora
