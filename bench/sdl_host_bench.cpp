// What the real window costs, drawn straight into the window's pixels (surface) beside SDL's
// renderer (gpu), in the same run: processor time while the program pauses (target: under 0.5%
// of one core) and the time from start to the first picture in the window (target: under
// 150 ms). "gpu_over_surface" is how many times more the renderer costs.
//
// With an X or Wayland display the real window is measured; without one, SDL's window-less
// video driver. The sound goes to SDL's silent device unless SDL_AUDIODRIVER names another.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <optional>

#include "hosts/sdl/sdl_host.h"
#include "machine/machine.h"
#include "renderer_figures.h"
#include "sdl_drivers.h"

namespace jubilora {
namespace {

constexpr double kPauseCpuTargetPercent = 0.5;
constexpr double kFirstFrameTargetMilliseconds = 150.0;
constexpr Microseconds kPause = 5 * kMicrosecondsPerSecond;

// Processor time of the whole process, every thread of SDL's included.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Percent of one core a five-second pause costs, once the window shows its first picture.
std::optional<double> PauseCpuPercent(SdlRenderer renderer) {
  std::unique_ptr<SdlHost> host = MakeSdlHost({.renderer = renderer});
  if (!host) return std::nullopt;
  Machine machine(*host, {});
  machine.PollKey();
  const double cpu_before = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  machine.Spend(kPause);
  const double wall = SecondsSince(start);
  return 100.0 * (ProcessCpuSeconds() - cpu_before) / wall;
}

// Seconds from opening the window to its first picture. The sound device opens only after the
// first picture, so it is left out.
std::optional<double> FirstFrameSeconds(SdlRenderer renderer) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<SdlHost> host = MakeSdlHost({.mute = true, .renderer = renderer});
  if (!host) return std::nullopt;
  // The machine's screen is shown as soon as the machine is attached to the host.
  Machine machine(*host, {});
  const double elapsed = SecondsSince(start);
  if (host->FramesPresented() == 0) return std::nullopt;
  return elapsed;
}

// Runs `measure` for both ways of drawing, alternately, and sets the median of each and their
// ratio as counters named after `figure`.
template <typename Measure>
void CompareRenderers(benchmark::State& state, const char* figure, double scale, Measure measure) {
  bench::ChooseSdlDrivers();
  bench::RendererFigures figures;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<double> surface = measure(SdlRenderer::kSurface);
    const std::optional<double> gpu = measure(SdlRenderer::kGpu);
    if (!surface || !gpu) {
      state.SkipWithError("no window, or it showed no picture");
      return;
    }
    figures.Add(*surface * scale, *gpu * scale);
    state.SetIterationTime(SecondsSince(start));
  }
  figures.Report(state, figure);
}

void BM_SdlHostFiveSecondPause(benchmark::State& state) {
  CompareRenderers(state, "cpu_percent", 1.0, PauseCpuPercent);
  state.counters["target_percent_below"] = kPauseCpuTargetPercent;
}
BENCHMARK(BM_SdlHostFiveSecondPause)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SdlHostStartToFirstFrame(benchmark::State& state) {
  CompareRenderers(state, "first_frame_ms", 1000.0, FirstFrameSeconds);
  state.counters["target_ms_below"] = kFirstFrameTargetMilliseconds;
}
BENCHMARK(BM_SdlHostStartToFirstFrame)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jubilora
