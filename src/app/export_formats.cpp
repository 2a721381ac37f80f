/*
 * Holds the one table of export formats and answers questions about it: which format a file name
 * asks for, and how the endings read in errors and in the help.
 */
#include "app/export_formats.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/word_list.h"

namespace jubilora {
namespace {

// The order here is the order in the listings. The last entry has no VideoKind, which is how
// RunExport tells a page from a video.
constexpr ExportFormat kFormats[] = {
    {".mp4", "H.264 video, AAC sound", VideoKind::kMp4},
    {".webm", "VP9 video, Opus sound", VideoKind::kWebm},
    {".gif", "an animated picture without sound", VideoKind::kGif},
    {".html", "the greeting page of --name and --age, which plays in any browser", std::nullopt,
     ".htm"},
};

}  // namespace

std::span<const ExportFormat> ExportFormats() {
  return kFormats;
}

std::optional<ExportFormat> ExportFormatOf(const std::filesystem::path& file) {
  // Only the part from the last dot counts, so party.2.MP4 is compared as .mp4.
  std::string ending = file.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const ExportFormat& format : kFormats) {
    if (ending == format.ending || (!format.also_ending.empty() && ending == format.also_ending)) {
      return format;
    }
  }
  return std::nullopt;
}

std::string ExportEndings() {
  std::vector<std::string> endings;
  for (const ExportFormat& format : kFormats) endings.emplace_back(format.ending);
  return OneOf(endings);
}

std::string ExportFormatsHelp() {
  std::vector<std::string> formats;
  for (const ExportFormat& format : kFormats) {
    formats.push_back(std::string(format.ending) + " (" + std::string(format.help) + ")");
  }
  return OneOf(formats);
}

}  // namespace jubilora
