/*
 * Streams a printout's page pictures through cairo into a single PDF. WritePagesPdf opens and
 * closes the file, while WritePages draws one picture per PDF page and cairo hands the encoded
 * bytes to WriteToFile. Cairo keeps an error in its objects, so the drawing calls go unchecked and
 * the status is read once at the end.
 */
#include "platform/page_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/regular_file.h"

namespace jubilora {
namespace {

constexpr double kPointsPerInch = 72.0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The page as an opaque image: every grey byte becomes an equal red, green and blue.
std::vector<std::uint32_t> RgbPixels(const PagePicture& page) {
  // CAIRO_FORMAT_RGB24 takes 32-bit pixels whose top byte is unused: grey 0x80 becomes 0x00808080.
  std::vector<std::uint32_t> pixels(page.grey.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t g = page.grey[i];
    pixels[i] = g << 16 | g << 8 | g;
  }
  return pixels;
}

cairo_status_t WriteToFile(void* file, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(file)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

bool WritePages(std::FILE* file, std::span<const PagePicture> pages) {
  constexpr double kScale = kPointsPerInch / PagePicture::kDotsPerInch;
  const Surface pdf(cairo_pdf_surface_create_for_stream(
      WriteToFile, file, PagePicture::kWidth * kScale, PagePicture::kHeight * kScale));
  const Context context(cairo_create(pdf.get()));
  for (const PagePicture& page : pages) {
    // Cairo reads kWidth by kHeight pixels from a bare pointer, so a picture of another size must
    // stop here.
    if (page.grey.size() != static_cast<std::size_t>(PagePicture::kWidth) * PagePicture::kHeight) {
      return false;
    }
    // The image borrows these pixels without copying them, so they are declared first and released
    // after it.
    std::vector<std::uint32_t> pixels = RgbPixels(page);
    const Surface image(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, PagePicture::kWidth,
        PagePicture::kHeight, PagePicture::kWidth * 4));
    // Without the save and restore the scale would multiply from page to page.
    cairo_save(context.get());
    cairo_scale(context.get(), kScale, kScale);
    cairo_set_source_surface(context.get(), image.get(), 0, 0);
    // Each dot stays sharp however far the reader zooms in.
    cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(context.get());
    cairo_restore(context.get());
    cairo_show_page(context.get());
  }
  // Finishing writes out the rest of the document, so it comes before the status check.
  cairo_surface_finish(pdf.get());
  return cairo_status(context.get()) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_status(pdf.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool WritePagesPdf(const std::filesystem::path& path, std::span<const PagePicture> pages) {
  std::FILE* file = CreateRegularFile(path);
  if (file == nullptr) return false;
  const bool written = WritePages(file, pages);
  // fclose stands first in the test, so the file is closed even when drawing failed.
  return std::fclose(file) == 0 && written;
}

}  // namespace jubilora
