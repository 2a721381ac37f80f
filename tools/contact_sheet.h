#pragma once

#include <filesystem>
#include <vector>

#include "indexed_png.h"

namespace jubilora::sheets {

// Draws the images side by side in their screen colours, each framed and with its image number
// beside it, every pixel shown `scale` x `scale`, and writes the picture as a PNG file.
void WriteContactSheet(const std::vector<IndexedImage>& images, const std::filesystem::path& path,
                       int scale);

}  // namespace jubilora::sheets
