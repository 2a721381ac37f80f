#pragma once

#include <filesystem>
#include <span>

#include "platform/printer_page.h"

namespace jubilora {

// Writes the pictures of a printout's pages as one PDF document of letter-size pages, each
// picture filling its page; false when it cannot be written.
bool WritePagesPdf(const std::filesystem::path& path, std::span<const PagePicture> pages);

}  // namespace jubilora
