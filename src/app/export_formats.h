#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "adapters/video_file.h"

namespace jubilora {

// What --export writes, chosen by the file name's ending without regard to case. The check of
// the ending, its error and --help read this table.
struct ExportFormat {
  std::string_view ending;         // ".mp4"
  std::string_view help;           // what the file holds, as --help says it
  std::optional<VideoKind> video;  // empty: the greeting page
  std::string_view also_ending{};  // another ending taken for the same, not listed
};

std::span<const ExportFormat> ExportFormats();

// The format a file name asks for; empty for an ending no format has.
std::optional<ExportFormat> ExportFormatOf(const std::filesystem::path& file);

// ".mp4, .webm, .gif or .html"
std::string ExportEndings();

// ".mp4 (H.264 video, AAC sound), ... or .html (...)", as --help says it.
std::string ExportFormatsHelp();

}  // namespace jubilora
