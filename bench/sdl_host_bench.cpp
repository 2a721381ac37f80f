// What the real window costs: processor time while the program pauses (target: under 2% of one
// core), and the time from start to the first picture in the window (target: under 150 ms).
//
// With an X or Wayland display the real window is measured; without one, SDL's window-less
// video driver. The sound goes to SDL's silent device unless SDL_AUDIODRIVER names another.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "platform/host/sdl_host.h"
#include "platform/machine.h"
#include "sdl_drivers.h"

namespace jubilora {
namespace {

constexpr double kPauseCpuTargetPercent = 2.0;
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

void BM_SdlHostFiveSecondPause(benchmark::State& state) {
  bench::ChooseSdlDrivers();
  for (auto _ : state) {
    std::unique_ptr<SdlHost> host = MakeSdlHost({});
    if (!host) {
      state.SkipWithError("no window");
      return;
    }
    Machine machine(*host, {});
    machine.PollKey();  // the window is up and shows its first picture
    const std::uint64_t frames_before = host->FramesPresented();
    const double cpu_before = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    machine.Spend(kPause);
    const double wall = SecondsSince(start);
    const double cpu = ProcessCpuSeconds() - cpu_before;
    state.SetIterationTime(wall);
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    state.counters["target_percent_below"] = kPauseCpuTargetPercent;
    state.counters["frames_during_pause"] =
        static_cast<double>(host->FramesPresented() - frames_before);
  }
}
BENCHMARK(BM_SdlHostFiveSecondPause)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SdlHostStartToFirstFrame(benchmark::State& state) {
  bench::ChooseSdlDrivers();
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<SdlHost> host = MakeSdlHost({});
    if (!host) {
      state.SkipWithError("no window");
      return;
    }
    // The machine's screen is shown as soon as the machine is attached to the host.
    Machine machine(*host, {});
    const double elapsed = SecondsSince(start);
    if (host->FramesPresented() == 0) {
      state.SkipWithError("no picture was shown");
      return;
    }
    state.SetIterationTime(elapsed);
    total += elapsed;
  }
  state.counters["first_frame_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
  state.counters["target_ms_below"] = kFirstFrameTargetMilliseconds;
}
BENCHMARK(BM_SdlHostStartToFirstFrame)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jubilora
