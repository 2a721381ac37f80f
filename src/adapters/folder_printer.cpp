#include "adapters/folder_printer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "adapters/fold_guides.h"
#include "adapters/page_pdf.h"
#include "adapters/printer_page.h"
#include "adapters/regular_file.h"
#include "adapters/staged_file.h"
#include "machine/device_error.h"

namespace jubilora {

FolderPrinter::FolderPrinter(std::filesystem::path folder, PaperSize paper, Announcer announce)
    : folder_(std::move(folder)), paper_(paper), announce_(std::move(announce)) {}

PrinterStatus FolderPrinter::Send(std::uint8_t byte) {
  printing_ = true;
  pending_.push_back(byte);
  return {};
}

namespace {

// One file of a printout: its name's ending and its bytes.
struct PrintoutFile {
  std::string ending;
  std::string bytes;
};

// What `write` puts into a stream, or nothing when it fails.
std::optional<std::string> Rendered(const std::function<bool(std::FILE*)>& write) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* stream = ::open_memstream(&data, &size);
  if (stream == nullptr) return std::nullopt;
  const bool written = write(stream);
  const bool closed = std::fclose(stream) == 0;
  std::optional<std::string> bytes;
  if (written && closed) bytes.emplace(data, size);
  std::free(data);
  return bytes;
}

std::string Stem(int number) {
  char stem[24];
  std::snprintf(stem, sizeof stem, "PRINT%03d", number);
  return stem;
}

}  // namespace

int FolderPrinter::FirstFreeNumber() const {
  // A number is taken by any entry that begins with it, a dangling link too, so no file of a
  // new printout meets an old one. A folder that cannot be listed gives no hint: the files
  // themselves, made only where nothing is, claim the number.
  std::set<std::string> taken;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t end = name.find_first_of(".-");
    if (end != std::string::npos) taken.insert(name.substr(0, end));
  }
  int number = 1;
  while (taken.contains(Stem(number))) ++number;
  return number;
}

std::optional<std::string> FolderPrinter::Keep(bool stopped, const std::vector<std::uint8_t>& bytes,
                                               bool card,
                                               std::vector<std::filesystem::path>& kept) const {
  const auto failed = [](const std::string& file, int error) {
    return "cannot write " + file + ": " + OpenErrorText(error);
  };
  // Beside the bytes, a picture of each page as the printer puts it on paper, and all the pages
  // in one document to print or send.
  std::vector<PrintoutFile> files;
  const std::vector<PrintedPage> printed = InterpretPrintout(bytes);
  if (!printed.empty()) {
    std::vector<PagePicture> pages;
    for (const PrintedPage& page : printed) {
      pages.push_back(RenderPage(page, paper_));
      // A card gets light fold guides on its pictures only: the bytes stay as printed.
      const std::optional<CardFolds> folds = FindCardFolds(page, paper_);
      if (card && folds) DrawFoldGuides(pages.back(), *folds);
    }
    const auto document = Rendered([&](std::FILE* file) { return WritePagesPdf(file, pages); });
    if (!document) return failed("the document", errno);
    files.push_back({".PDF", *document});
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const auto picture = Rendered([&](std::FILE* file) { return WritePagePng(file, pages[i]); });
      if (!picture) return failed("a page picture", errno);
      files.push_back({(i == 0 ? "" : "-" + std::to_string(i + 1)) + ".PNG", *picture});
    }
  }
  files.push_back({".PRN", std::string(bytes.begin(), bytes.end())});

  for (int number = FirstFreeNumber();; ++number) {
    const std::string stem = Stem(number) + (stopped ? "-stopped" : "");
    bool claimed = true;
    for (const PrintoutFile& file : files) {
      const std::filesystem::path path = folder_ / (stem + file.ending);
      const bool written = WriteWholeFile(
          path,
          [&](std::FILE* stream) {
            return std::fwrite(file.bytes.data(), 1, file.bytes.size(), stream) ==
                   file.bytes.size();
          },
          StagedFile::Naming::kNew);
      if (written) {
        kept.push_back(path);
        continue;
      }
      if (errno != EEXIST) return failed(path.filename().string(), errno);
      claimed = false;
      break;
    }
    if (claimed) return std::nullopt;
    // Another file has this number: the files given it so far are taken back.
    std::error_code ignored;
    for (const std::filesystem::path& path : kept) std::filesystem::remove(path, ignored);
    kept.clear();
  }
}

void FolderPrinter::Tell(Announcement announcement) const {
  if (announce_) announce_(announcement);
}

void FolderPrinter::EndPrintout(const PrintoutEnd& end) {
  if (!printing_) return;
  printing_ = false;
  std::vector<std::uint8_t> bytes;
  bytes.swap(pending_);
  const bool stopped = !end.stopped_because.empty();
  const std::string where = folder_.string();

  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::optional<std::string> trouble;
  std::vector<std::filesystem::path> kept;
  if (error) {
    trouble = "cannot make the folder: " + error.message();
  } else {
    trouble = Keep(stopped, bytes, end.card, kept);
  }
  if (trouble) {
    for (const std::filesystem::path& file : kept) std::filesystem::remove(file, error);
    Tell({.lines = {"the printout could not be kept in " + where + ": " + *trouble},
          .status = "Printout not kept: " + *trouble,
          .trouble = true});
    if (!stopped) throw DeviceError(kDeviceIoError);
    return;
  }
  written_.insert(written_.end(), kept.begin(), kept.end());
  std::string names;
  for (const std::filesystem::path& file : kept) {
    names += (names.empty() ? "" : ", ") + file.filename().string();
  }
  const std::string first = kept.front().filename().string();
  if (stopped) {
    Tell({.lines = {"the printout stopped (" + end.stopped_because +
                    "); what reached the printer is in " + names + " in " + where},
          .status = "Printout stopped: " + first + " in " + where,
          .trouble = true,
          .headline = "Printout stopped: " + first,
          .to_open = kept.front()});
  } else {
    Tell({.lines = {"printed " + names + " in " + where},
          .status = "Printed: " + first + " in " + where,
          .headline = "Printed " + first,
          .to_open = kept.front()});
  }
}

}  // namespace jubilora
