// What the program costs in the real window, drawn straight into the window's pixels (surface)
// beside SDL's renderer (gpu), each in a program of its own, alternately, in the same run:
// processor time (every thread, sound included) during a greeting disk's show (target: under
// 2% of one core) and at the details form with its cursor blinking (target: under 1%), and
// the program's peak memory (target: under 40 MiB). The first seconds, in which the window
// opens, are left out of the processor time.
//
// And the show's length in wall time, played while other programs keep every core busy,
// beside its length in virtual time (target: within 0.5%).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/greeting_export.h"
#include "core/main_cycle.h"
#include "hosts/headless/headless_host.h"
#include "machine/program_end.h"
#include "program_disk_copy.h"
#include "renderer_figures.h"
#include "sdl_drivers.h"

extern char** environ;

namespace jubilora {
namespace {

constexpr double kShowCpuTargetPercent = 2.0;
constexpr double kFormCpuTargetPercent = 1.0;
constexpr double kPeakMemoryTargetMiB = 40.0;
constexpr double kLengthUnderLoadTargetPercent = 0.5;
constexpr auto kSettling = std::chrono::seconds(2);
// The form is up after the opening picture, well within this much wall time.
constexpr auto kUntilForm = std::chrono::seconds(25);
constexpr auto kMeasured = std::chrono::seconds(15);

// Processor time a running process has used so far, all its threads together.
std::optional<double> CpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // The fields after the program's name, which may hold spaces, start with the state (field 3);
  // user and system time are fields 14 and 15, in clock ticks.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name_end + 1));
  std::vector<std::string> after_name;
  for (std::string field; fields >> field;) after_name.push_back(field);
  if (after_name.size() < 13) return std::nullopt;
  const double ticks = std::stod(after_name[11]) + std::stod(after_name[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The most memory a running process has held so far, in MiB.
std::optional<double> PeakMemoryMiBOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return std::nullopt;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A process of its own, started with `arguments`; stopped when it is done with.
class Process {
 public:
  explicit Process(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
  }
  // A process of its own that keeps one core busy.
  static Process Busy() { return Process(); }
  ~Process() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Process(Process&& other) noexcept : pid_(other.pid_) { other.pid_ = 0; }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // False once the program has ended (a window that cannot open ends it at once).
  bool Running() const { return pid_ != 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  // Waits for the process to end; false when it ended abnormally.
  bool Wait() {
    int status = 0;
    const bool ended = waitpid(pid_, &status, 0) == pid_;
    pid_ = 0;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == kExitNormal;
  }

 private:
  Process() {
    pid_ = fork();
    if (pid_ != 0) return;
    for (std::uint64_t counter = 0;; ++counter) benchmark::DoNotOptimize(counter);
  }

  pid_t pid_ = 0;
};

std::vector<std::string> ProgramArguments(const std::filesystem::path& disk, const char* renderer) {
  return {JUBILORA_PROGRAM, "--drive-a", disk.string(), "--renderer", renderer};
}

struct ProgramCost {
  double cpu_percent = 0;
  double peak_memory_mib = 0;
};

// What the program on `disk` costs from `settling` after its start, over kMeasured.
std::optional<ProgramCost> CostOf(const std::filesystem::path& disk, const char* renderer,
                                  std::chrono::seconds settling) {
  Process program(ProgramArguments(disk, renderer));
  std::this_thread::sleep_for(settling);
  const std::optional<double> before = CpuSecondsOf(program.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kMeasured);
  const std::optional<double> after = CpuSecondsOf(program.pid());
  const double wall = SecondsSince(start);
  const std::optional<double> peak = PeakMemoryMiBOf(program.pid());
  if (!before || !after || !peak || !program.Running()) return std::nullopt;
  return ProgramCost{100.0 * (*after - *before) / wall, *peak};
}

void CompareCosts(benchmark::State& state, const std::filesystem::path& disk,
                  std::chrono::seconds settling) {
  bench::ChooseSdlDrivers();
  bench::RendererFigures cpu;
  bench::RendererFigures memory;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<ProgramCost> surface = CostOf(disk, "surface", settling);
    const std::optional<ProgramCost> gpu = CostOf(disk, "gpu", settling);
    if (!surface || !gpu) {
      state.SkipWithError("the program did not keep running");
      return;
    }
    cpu.Add(surface->cpu_percent, gpu->cpu_percent);
    memory.Add(surface->peak_memory_mib, gpu->peak_memory_mib);
    state.SetIterationTime(SecondsSince(start));
  }
  cpu.Report(state, "cpu_percent");
  memory.Report(state, "peak_memory_mib");
  state.counters["target_memory_mib_below"] = kPeakMemoryTargetMiB;
}

void BM_SdlHostShowCost(benchmark::State& state) {
  const TemporaryGreetingDisk disk(JUBILORA_PROGRAM_DISK, "ANNA", "7");
  CompareCosts(state, disk.path(), kSettling);
  state.counters["target_percent_below"] = kShowCpuTargetPercent;
}
BENCHMARK(BM_SdlHostShowCost)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SdlHostDetailsFormCost(benchmark::State& state) {
  const bench::ProgramDiskCopy disk;
  CompareCosts(state, disk.path(), kUntilForm);
  state.counters["target_percent_below"] = kFormCpuTargetPercent;
}
BENCHMARK(BM_SdlHostDetailsFormCost)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The show's length in virtual time, less the modelled time nobody waits for.
std::optional<double> VirtualShowSeconds(const std::filesystem::path& disk) {
  HeadlessHost host;
  Machine machine(host, {});
  machine.drives().Map('A', {.diskettes = {disk}});
  Program program(machine);
  if (RunToExitStatus(machine, [&] { RunProgram(program); }) != kExitNormal) return std::nullopt;
  const Microseconds waited = machine.clock().Now() - machine.clock().Skipped();
  return static_cast<double>(waited.count()) / 1e6;
}

void BM_SdlHostShowLengthUnderLoad(benchmark::State& state) {
  bench::ChooseSdlDrivers();
  const TemporaryGreetingDisk disk(JUBILORA_PROGRAM_DISK, "ANNA", "7");
  const std::optional<double> virtual_seconds = VirtualShowSeconds(disk.path());
  if (!virtual_seconds) {
    state.SkipWithError("the show did not end normally");
    return;
  }
  for (auto _ : state) {
    std::vector<Process> busy;
    for (unsigned core = 0; core < std::max(1u, std::thread::hardware_concurrency()); ++core) {
      busy.push_back(Process::Busy());
    }
    const auto start = std::chrono::steady_clock::now();
    Process program(ProgramArguments(disk.path(), "surface"));
    if (!program.Wait()) {
      state.SkipWithError("the program did not end normally");
      return;
    }
    const double wall = SecondsSince(start);
    state.SetIterationTime(wall);
    state.counters["wall_seconds"] = wall;
    state.counters["virtual_seconds"] = *virtual_seconds;
    state.counters["longer_by_percent"] = 100.0 * (wall - *virtual_seconds) / *virtual_seconds;
    state.counters["target_percent_within"] = kLengthUnderLoadTargetPercent;
  }
}
BENCHMARK(BM_SdlHostShowLengthUnderLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace jubilora
