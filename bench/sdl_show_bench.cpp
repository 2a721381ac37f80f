// What the greeting show costs in the real window: the program itself plays a greeting disk's
// show with the sdl host, and its processor time (every thread, sound included) is read over
// 20 seconds of the show (target: under 5% of one core). The first seconds, in which the window
// opens, are left out.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "greeting_export.h"
#include "sdl_drivers.h"

extern char** environ;

namespace jubilora {
namespace {

constexpr double kShowCpuTargetPercent = 5.0;
constexpr auto kSettling = std::chrono::seconds(2);
constexpr auto kMeasured = std::chrono::seconds(20);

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

// The program on a greeting disk, in the sdl host; stopped when the measurement is done.
class ShowProgram {
 public:
  explicit ShowProgram(const TemporaryGreetingDisk& disk) {
    std::vector<std::string> arguments = {JUBILORA_PROGRAM, "--drive-a", disk.path().string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, JUBILORA_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
    }
  }
  ~ShowProgram() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ShowProgram(const ShowProgram&) = delete;
  ShowProgram& operator=(const ShowProgram&) = delete;

  pid_t pid() const { return pid_; }
  // False once the program has ended (a window that cannot open ends it at once).
  bool Running() const { return pid_ != 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = 0;
};

void BM_SdlHostShowCpu(benchmark::State& state) {
  bench::ChooseSdlDrivers();
  const TemporaryGreetingDisk disk(JUBILORA_PROGRAM_DISK, "ANNA", "7");
  for (auto _ : state) {
    ShowProgram program(disk);
    std::this_thread::sleep_for(kSettling);
    const std::optional<double> before = CpuSecondsOf(program.pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasured);
    const std::optional<double> after = CpuSecondsOf(program.pid());
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!before || !after || !program.Running()) {
      state.SkipWithError("the program did not keep playing the show");
      return;
    }
    state.SetIterationTime(wall);
    state.counters["cpu_percent_of_one_core"] = 100.0 * (*after - *before) / wall;
    state.counters["target_percent_below"] = kShowCpuTargetPercent;
  }
}
BENCHMARK(BM_SdlHostShowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace jubilora
