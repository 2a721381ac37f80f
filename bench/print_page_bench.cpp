// What the picture of a printed page costs: the printer's interpreter and the dot renderer on
// the heaviest page the program prints (family 2, a screen all of colour 0: every dot inked),
// and writing that picture as a PNG file. Each reports its dots per second and, as "x_fill",
// how many times longer it takes than filling the page picture's memory once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "adapters/printer_page.h"
#include "thread_time.h"

namespace jubilora {
namespace {

// Seconds to fill a page picture's memory once.
double FillSeconds() {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(PaperWidth(PaperSize::kLetter)) *
                                 PaperHeight(PaperSize::kLetter));
  constexpr int kRounds = 50;
  const double start = ThreadSeconds();
  for (int i = 0; i < kRounds; ++i) {
    std::memset(grey.data(), 255 - i, grey.size());
    benchmark::DoNotOptimize(grey.data());
    benchmark::ClobberMemory();
  }
  return (ThreadSeconds() - start) / kRounds;
}

// Family 2's stream for a screen all of colour 0: 80 bands of 400 columns with all 8 dots.
std::vector<std::uint8_t> HeaviestStream() {
  std::string s = "\x1B\x33\x18\x0D\x0D\x0A\x0D";
  for (int band = 0; band < 80; ++band) {
    s += "      \x1B\x4B\x90\x01" + std::string(400, '\xFF') + "\x0D\x0A";
  }
  s += "\x1B\x32\x1B\x40\x0D\x0C";
  return {s.begin(), s.end()};
}

void Report(benchmark::State& state, std::size_t dots, double seconds) {
  state.counters["dots_per_second"] =
      benchmark::Counter(static_cast<double>(dots), benchmark::Counter::kIsIterationInvariantRate);
  static const double fill = FillSeconds();
  state.counters["x_fill"] = seconds / static_cast<double>(state.iterations()) / fill;
}

void BM_InterpretAndRenderPage(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = HeaviestStream();
  std::size_t dots = 0;
  const double start = ThreadSeconds();
  for (auto _ : state) {
    const std::vector<PrintedPage> pages = InterpretPrintout(stream);
    const PagePicture picture = RenderPage(pages.front());
    benchmark::DoNotOptimize(picture.grey.data());
    dots = pages.front().dots.size();
  }
  Report(state, dots, ThreadSeconds() - start);
}
BENCHMARK(BM_InterpretAndRenderPage)->Unit(benchmark::kMillisecond);

void BM_WritePagePng(benchmark::State& state) {
  const std::vector<PrintedPage> pages = InterpretPrintout(HeaviestStream());
  const PagePicture picture = RenderPage(pages.front());
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "jubilora-bench-page.png";
  const double start = ThreadSeconds();
  for (auto _ : state) {
    if (!WritePagePng(file, picture)) state.SkipWithError("the picture could not be written");
  }
  Report(state, pages.front().dots.size(), ThreadSeconds() - start);
  std::filesystem::remove(file);
}
BENCHMARK(BM_WritePagePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jubilora
