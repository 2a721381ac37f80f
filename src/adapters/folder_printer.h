#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adapters/printer_page.h"
#include "machine/announcement.h"
#include "machine/printer.h"

namespace jubilora {

// Saves every printout in a folder as its raw bytes, PRINTnnn.PRN, numbered after the printouts
// already there (a number is claimed by making its files, never written over), as a picture of each
// printed page, PRINTnnn.PNG (then PRINTnnn-2.PNG ... for further pages), and as one document of
// all pages, PRINTnnn.PDF; a printout that put nothing on paper has no picture. A printout that
// stopped short is kept as far as it went under PRINTnnn-stopped.*. Pictures and document are on
// sheets of the paper size given. A printout is kept whole or not at all: when the folder cannot
// take it, the files begun are removed. Each outcome is announced.
class FolderPrinter : public PrinterDestination {
 public:
  using Announcer = std::function<void(const Announcement&)>;

  explicit FolderPrinter(std::filesystem::path folder, PaperSize paper = PaperSize::kLetter,
                         Announcer announce = nullptr);
  PrinterStatus Send(std::uint8_t byte) override;
  void EndPrintout(const PrintoutEnd& end) override;

  // The files this destination has written, in order.
  const std::vector<std::filesystem::path>& Printouts() const { return written_; }

 private:
  // The first number no file in the folder is seen to have ("PRINT001" is 1).
  int FirstFreeNumber() const;
  // Writes the printout's files under the first number none of them meets, each named only when
  // it is whole and only where nothing has its name, and lists them in `kept`; on failure, what
  // went wrong.
  std::optional<std::string> Keep(bool stopped, const std::vector<std::uint8_t>& bytes, bool card,
                                  std::vector<std::filesystem::path>& kept) const;
  void Tell(Announcement announcement) const;

  std::filesystem::path folder_;
  PaperSize paper_;
  Announcer announce_;
  std::vector<std::uint8_t> pending_;
  bool printing_ = false;
  std::vector<std::filesystem::path> written_;
};

}  // namespace jubilora
