// What a whole greeting show costs in the headless host: a greeting disk's run from start-up to
// its end, muted, in processor time (target: well under one second). "x_reference" is that time
// over the time of a fixed counting loop, to compare runs on machines of different speed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

#include "app/greeting_export.h"
#include "core/main_cycle.h"
#include "hosts/headless/headless_host.h"
#include "machine/program_end.h"
#include "thread_time.h"

namespace jubilora {
namespace {

constexpr double kShowCpuTargetSeconds = 1.0;

// Seconds of a counting loop of a fixed length.
double ReferenceSeconds() {
  constexpr std::int64_t kCounts = 100'000'000;
  const double start = ThreadSeconds();
  for (std::int64_t i = 0; i < kCounts; ++i) benchmark::DoNotOptimize(i);
  return ThreadSeconds() - start;
}

void BM_WholeShowHeadless(benchmark::State& state) {
  const TemporaryGreetingDisk disk(JUBILORA_PROGRAM_DISK, "MAXIMILIAN", "42");
  double cpu = 0;
  Microseconds virtual_length{};
  for (auto _ : state) {
    const double start = ThreadSeconds();
    HeadlessHost host;
    Machine machine(host, {});
    machine.drives().Map('A', {.diskettes = {disk.path()}});
    Program program(machine);
    if (RunToExitStatus(machine, [&] { RunProgram(program); }) != kExitNormal) {
      state.SkipWithError("the show did not end normally");
      return;
    }
    cpu += ThreadSeconds() - start;
    virtual_length = machine.clock().Now();
  }
  const double per_show = cpu / static_cast<double>(state.iterations());
  state.counters["cpu_seconds"] = per_show;
  state.counters["target_seconds_below"] = kShowCpuTargetSeconds;
  state.counters["x_reference"] = per_show / ReferenceSeconds();
  state.counters["virtual_seconds"] = static_cast<double>(virtual_length.count()) / 1e6;
}
BENCHMARK(BM_WholeShowHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jubilora
