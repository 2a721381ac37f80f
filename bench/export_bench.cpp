// A whole greeting exported by the program, as the README's command makes it: how many times
// faster than the greeting plays (its length against the export's wall time, and against its
// processor time, every thread together), and the export's peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/greeting_export.h"
#include "core/main_cycle.h"
#include "hosts/headless/headless_host.h"
#include "machine/program_end.h"

extern char** environ;

namespace jubilora {
namespace {

constexpr double kTargetTimesFaster = 20.0;

// The greeting's length as a video holds it: from the end of the speed measurement to the end
// of the program, in seconds.
double GreetingSeconds() {
  const TemporaryGreetingDisk disk(JUBILORA_PROGRAM_DISK, "ANNA", "7");
  HeadlessHost host;
  Machine machine(host, {});
  machine.drives().Map('A', {.diskettes = {disk.path()}});
  Program program(machine);
  RunToExitStatus(machine, [&] { RunProgram(program); });
  return static_cast<double>((machine.clock().Now() - machine.clock().Skipped()).count()) / 1e6;
}

struct ChildRun {
  bool ok = false;
  double wall_seconds = 0;
  double cpu_seconds = 0;
  double peak_megabytes = 0;
};

// Runs the program with arguments in a child process and waits for its end.
ChildRun RunProgram(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), JUBILORA_PROGRAM);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, JUBILORA_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peak_megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_ExportWholeGreeting(benchmark::State& state, const char* extension) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("jubilora-bench-" + std::to_string(getpid()) + extension);
  const double length = GreetingSeconds();
  for (auto _ : state) {
    const ChildRun run = RunProgram({"--export", file.string(), "--name", "anna", "--age", "7"});
    std::error_code ignored;
    const auto bytes = std::filesystem::file_size(file, ignored);
    std::filesystem::remove(file, ignored);
    if (!run.ok) {
      state.SkipWithError("the export failed");
      return;
    }
    state.SetIterationTime(run.wall_seconds);
    state.counters["times_faster_wall"] = length / run.wall_seconds;
    state.counters["times_faster_cpu"] = length / run.cpu_seconds;
    state.counters["target_times_faster"] = kTargetTimesFaster;
    state.counters["peak_memory_mb"] = run.peak_megabytes;
    state.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
  }
}
BENCHMARK_CAPTURE(BM_ExportWholeGreeting, mp4, ".mp4")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ExportWholeGreeting, webm, ".webm")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ExportWholeGreeting, gif, ".gif")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace jubilora
