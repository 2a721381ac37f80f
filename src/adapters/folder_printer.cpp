#include "adapters/folder_printer.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "adapters/fold_guides.h"
#include "adapters/page_pdf.h"
#include "adapters/printer_page.h"
#include "adapters/regular_file.h"
#include "machine/device_error.h"

namespace jubilora {

FolderPrinter::FolderPrinter(std::filesystem::path folder, PaperSize paper, Announcer announce)
    : folder_(std::move(folder)), paper_(paper), announce_(std::move(announce)) {}

PrinterStatus FolderPrinter::Send(std::uint8_t byte) {
  printing_ = true;
  pending_.push_back(byte);
  return {};
}

std::string FolderPrinter::NextStem() const {
  // A number is taken by any entry that begins with it, a dangling link too, so no file of a
  // new printout meets an old one.
  std::set<std::string> taken;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t end = name.find_first_of(".-");
    if (end != std::string::npos) taken.insert(name.substr(0, end));
  }
  for (int n = 1;; ++n) {
    char stem[24];
    std::snprintf(stem, sizeof stem, "PRINT%03d", n);
    if (!taken.contains(stem)) return stem;
  }
}

std::optional<std::string> FolderPrinter::Keep(const std::string& stem,
                                               const std::vector<std::uint8_t>& bytes, bool card,
                                               std::vector<std::filesystem::path>& kept) const {
  const auto failed = [](const std::filesystem::path& file) {
    return "cannot write " + file.filename().string() + ": " + OpenErrorText(errno);
  };
  // Beside the bytes, a picture of each page as the printer puts it on paper, and all the pages
  // in one document to print or send.
  const std::vector<PrintedPage> printed = InterpretPrintout(bytes);
  if (!printed.empty()) {
    std::vector<PagePicture> pages;
    for (const PrintedPage& page : printed) {
      pages.push_back(RenderPage(page, paper_));
      // A card gets light fold guides on its pictures only: the bytes stay as printed.
      const std::optional<CardFolds> folds = FindCardFolds(page, paper_);
      if (card && folds) DrawFoldGuides(pages.back(), *folds);
    }
    const std::filesystem::path document = folder_ / (stem + ".PDF");
    kept.push_back(document);
    if (!WritePagesPdf(document, pages)) return failed(document);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string suffix = i == 0 ? "" : "-" + std::to_string(i + 1);
      const std::filesystem::path picture = folder_ / (stem + suffix + ".PNG");
      kept.push_back(picture);
      if (!WritePagePng(picture, pages[i])) return failed(picture);
    }
  }
  const std::filesystem::path raw = folder_ / (stem + ".PRN");
  kept.push_back(raw);
  std::FILE* file = CreateRegularFile(raw);
  if (file == nullptr) return failed(raw);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) return failed(raw);
  return std::nullopt;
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
    trouble = Keep(NextStem() + (stopped ? "-stopped" : ""), bytes, end.card, kept);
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
