// What the pictures cost: loading and decoding the largest shipped sheet, and putting a whole
// 296 x 172 scene picture into the video memory. Each reports its bytes per second and, as
// "x_memcpy", how many times longer it takes per byte than a plain memory copy of the same
// size on this machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "hosts/headless/headless_host.h"
#include "pictures/sheet_decoder.h"
#include "pictures/sheet_loading.h"
#include "thread_time.h"
#include "video/image_block_put.h"

namespace jubilora {
namespace {

// Seconds per byte of std::memcpy for blocks of `bytes`.
double MemcpySecondsPerByte(std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 0x5A);
  std::vector<std::uint8_t> to(bytes);
  constexpr int kRounds = 20000;
  const double start = ThreadSeconds();
  for (int i = 0; i < kRounds; ++i) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  return (ThreadSeconds() - start) / (static_cast<double>(kRounds) * static_cast<double>(bytes));
}

void Report(benchmark::State& state, double start, std::size_t bytes) {
  const double seconds_per_byte =
      (ThreadSeconds() - start) /
      (static_cast<double>(state.iterations()) * static_cast<double>(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["x_memcpy"] = seconds_per_byte / MemcpySecondsPerByte(bytes);
}

struct BenchProgram {
  HeadlessHost host;
  Machine machine{host, MachineOptions{}};
  Program program{machine};
};

// The largest sheet file on the program disk built beside the benchmarks.
std::string LargestSheet(const std::filesystem::path& disk) {
  std::string largest;
  std::uintmax_t largest_size = 0;
  for (int n = 1; n <= 12; ++n) {
    const std::string name = (n < 10 ? "JB0" : "JB") + std::to_string(n) + ".HSL";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(disk / name, error);
    if (!error && size > largest_size) {
      largest = name;
      largest_size = size;
    }
  }
  return largest;
}

void BM_LoadLargestSheet(benchmark::State& state) {
  BenchProgram bench;
  const std::filesystem::path disk = JUBILORA_PROGRAM_DISK;
  bench.machine.drives().Map('A', {.diskettes = {disk}});
  const std::string name = LargestSheet(disk);
  if (name.empty()) {
    state.SkipWithError("the program disk holds no picture sheets");
    return;
  }
  LoadPictureSheet(bench.program.pictures, name);
  PictureBufferStore& buffer = bench.program.pictures.state.PictureBuffer;
  std::vector<std::uint8_t> scratch(PictureBufferStore::kSheetAreaBytes);
  const std::size_t decoded = DecodeSheetStream(buffer.RawSheetArea(), scratch).written;
  state.SetLabel(name);

  const double start = ThreadSeconds();
  for (auto _ : state) {
    LoadPictureSheet(bench.program.pictures, name);
    benchmark::DoNotOptimize(buffer.Bytes().data());
  }
  Report(state, start, decoded);
}
BENCHMARK(BM_LoadLargestSheet);

// Decoding alone, from a file already read: a sheet at the format's limits, 32,000 bytes of
// short literal and repeat runs mixed as a detailed picture has them.
void BM_DecodeFullSheet(benchmark::State& state) {
  BenchProgram bench;
  PictureBufferStore& buffer = bench.program.pictures.state.PictureBuffer;
  std::vector<std::uint8_t> stream;
  std::size_t decoded = 0;
  for (std::uint8_t i = 0; decoded + 16 <= PictureBufferStore::kSheetAreaBytes; ++i) {
    stream.insert(stream.end(), {8, i, 1, 2, 3, 4, 5, 6, 7, 0x88, i});
    decoded += 16;
  }
  auto raw = buffer.RawSheetArea();
  raw[0] = static_cast<std::uint8_t>(stream.size() >> 8);
  raw[1] = static_cast<std::uint8_t>(stream.size());
  std::copy(stream.begin(), stream.end(), raw.begin() + 2);

  const double start = ThreadSeconds();
  for (auto _ : state) {
    DecodePictureSheet(bench.program.pictures.state.PictureBuffer);
    benchmark::DoNotOptimize(buffer.Bytes().data());
  }
  Report(state, start, decoded);
}
BENCHMARK(BM_DecodeFullSheet);

void BM_PutFullPicture(benchmark::State& state) {
  BenchProgram bench;
  constexpr int kRowBytes = 74;
  constexpr int kRows = 172;
  std::vector<std::uint8_t> block(4 + kRowBytes * kRows, 0x6C);
  block[0] = static_cast<std::uint8_t>(8 * kRowBytes);
  block[1] = static_cast<std::uint8_t>((8 * kRowBytes) >> 8);
  block[2] = kRows;
  block[3] = 0;

  const double start = ThreadSeconds();
  for (auto _ : state) {
    PutImageBlock(bench.program.machine.screen(), 3, 15, block, 0, 0, 0, 0);
    benchmark::DoNotOptimize(bench.machine.screen().Memory().data());
  }
  Report(state, start, kRowBytes * kRows);
}
BENCHMARK(BM_PutFullPicture);

}  // namespace
}  // namespace jubilora
