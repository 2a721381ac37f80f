/*
 * Turns page pictures into a PDF 1.4 document built whole in memory. PdfWriter appends the objects
 * to one string and notes where each begins, and Deflate packs the grey bytes for the picture
 * streams. References are worked out from object numbers before the objects exist, so the order of
 * the Object and Stream calls must match that numbering. Nothing reaches the file until every page
 * has passed its checks.
 */
#include "adapters/page_pdf.h"

#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "adapters/staged_file.h"

namespace jubilora {
namespace {

// A sheet's size in points (1/72 inch).
struct PointSize {
  const char* width;
  const char* height;
};

PointSize SheetPoints(PaperSize paper) {
  return paper == PaperSize::kA4 ? PointSize{"595.276", "841.89"} : PointSize{"612", "792"};
}

// The document's objects in order, numbered from 1, and the cross-reference table that finds
// them.
class PdfWriter {
 public:
  PdfWriter() { text_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

  // The offset is taken before the object's text goes in, and the count after it is the object's
  // number, so the first call makes object 1.
  void Object(const std::string& body) {
    offsets_.push_back(text_.size());
    text_ += std::to_string(offsets_.size()) + " 0 obj\n" + body + "\nendobj\n";
  }

  // /Length counts the data alone, not the line break put before "endstream".
  void Stream(const std::string& dictionary, const std::string& data) {
    Object("<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream");
  }

  // Moves the text out, so the writer is spent after this call. `root` is the catalogue's object
  // number.
  std::string Finish(int root) {
    const std::size_t xref = text_.size();
    // Entry 0 heads the list of free objects, so the table has one entry more than there are
    // objects.
    text_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets_) {
      char entry[24];
      // The format fixes an entry at 20 bytes, space and line break included: an object at offset
      // 15 gives "0000000015 00000 n ".
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      text_ += entry;
    }
    text_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
             std::to_string(root) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(text_);
  }

 private:
  std::string text_;
  std::vector<std::size_t> offsets_;
};

bool Deflate(const std::vector<std::uint8_t>& bytes, std::string& out) {
  // Room for the worst case; compress2 then sets `size` to the bytes really used, and the string
  // is cut to that.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  out.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, bytes.data(),
                static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return false;
  }
  out.resize(size);
  return true;
}

std::string Reference(int object) {
  return std::to_string(object) + " 0 R";
}

}  // namespace

bool WritePagesPdf(std::FILE* file, std::span<const PagePicture> pages) {
  // Objects: 1 the catalogue, 2 the page tree, then for each page its page, contents and
  // picture.
  constexpr int kFirstPageObject = 3;
  constexpr int kObjectsPerPage = 3;
  PdfWriter pdf;
  pdf.Object("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  // Page i is object 3 + 3i: two pages give "3 0 R 6 0 R ".
  for (std::size_t i = 0; i < pages.size(); ++i) {
    kids += Reference(kFirstPageObject + kObjectsPerPage * static_cast<int>(i)) + " ";
  }
  pdf.Object("<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages.size()) +
             " >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PagePicture& page = pages[i];
    if (page.width <= 0 || page.height <= 0 ||
        page.grey.size() != static_cast<std::size_t>(page.width) * page.height) {
      return false;
    }
    const int object = kFirstPageObject + kObjectsPerPage * static_cast<int>(i);
    const auto [width, height] = SheetPoints(page.paper);
    pdf.Object("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 " + std::string(width) + " " + height +
               " ] /Rotate " + std::to_string(page.upright_rotation) +
               " /Resources << /XObject << /Page " + Reference(object + 2) + " >> >> /Contents " +
               Reference(object + 1) + " >>");
    // An image fills the unit square, so the matrix stretches it to the sheet whatever its pixel
    // count. This must be the object right after the page, with the picture next.
    pdf.Stream("", "q " + std::string(width) + " 0 0 " + height + " 0 0 cm /Page Do Q");
    std::string picture;
    if (!Deflate(page.grey, picture)) return false;
    // Interpolate false: each dot stays sharp however far the reader zooms in.
    pdf.Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(page.width) + " /Height " +
                   std::to_string(page.height) +
                   " /ColorSpace /DeviceGray /BitsPerComponent 8 /Interpolate false"
                   " /Filter /FlateDecode",
               picture);
  }
  const std::string document = pdf.Finish(1);
  // The flush brings out errors that buffering would hide, such as a full disk.
  return std::fwrite(document.data(), 1, document.size(), file) == document.size() &&
         std::fflush(file) == 0;
}

bool WritePagesPdf(const std::filesystem::path& path, std::span<const PagePicture> pages) {
  return WriteWholeFile(path, [&](std::FILE* file) { return WritePagesPdf(file, pages); });
}

}  // namespace jubilora
