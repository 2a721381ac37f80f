#pragma once

#include <cstdio>
#include <filesystem>
#include <span>

#include "adapters/printer_page.h"

namespace jubilora {

// Writes the pictures of a printout's pages as one PDF document, each picture filling a page of
// its sheet's size; each page carries its picture's upright rotation, so that a viewer shows
// the printout the right way up while the page prints as the printer put it on paper. False
// when it cannot be written.
bool WritePagesPdf(const std::filesystem::path& path, std::span<const PagePicture> pages);
// The same into a stream the caller closes.
bool WritePagesPdf(std::FILE* file, std::span<const PagePicture> pages);

}  // namespace jubilora
