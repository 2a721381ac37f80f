// The files the machine writes by path (screenshots, page pictures, documents, recordings) stay
// where they are named: a link under the name is refused, dangling or not.
#include "adapters/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "adapters/page_pdf.h"
#include "adapters/png_image.h"
#include "adapters/wav_file.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

namespace fs = std::filesystem;

struct WriterCase {
  const char* name;
  std::function<bool(const fs::path&)> write;
};

class WritersRefuseLinks : public ::testing::TestWithParam<WriterCase> {};
void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(WritersRefuseLinks, NothingIsWrittenWhereALinkPoints) {
  test::TempFolder temp;
  const fs::path kept = temp.Write("outside/kept.bin", "keep me");
  const fs::path nothing = temp.path() / "outside" / "new.bin";
  fs::create_symlink(kept, temp.path() / "to_file");
  fs::create_symlink(nothing, temp.path() / "to_nothing");
  EXPECT_FALSE(GetParam().write(temp.path() / "to_file"));
  EXPECT_FALSE(GetParam().write(temp.path() / "to_nothing"));
  EXPECT_EQ(test::ReadFileBytes(kept), "keep me");
  EXPECT_FALSE(fs::exists(nothing));
  EXPECT_TRUE(GetParam().write(temp.path() / "plain"));  // the same writer works on a plain name
}

const std::vector<std::uint32_t> kPixel = {0xFFFFFF};

INSTANTIATE_TEST_SUITE_P(
    Table, WritersRefuseLinks,
    ::testing::Values(
        WriterCase{"Png", [](const fs::path& at) { return WriteRgbPng(at, 1, 1, kPixel); }},
        WriterCase{"Pdf",
                   [](const fs::path& at) {
                     return WritePagesPdf(at, std::vector<PagePicture>{RenderPage({})});
                   }},
        WriterCase{"Wav",
                   [](const fs::path& at) {
                     return WriteToneWav(at, {}, Microseconds{1000}, 0.5) == WavResult::kWritten;
                   }}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace jubilora
