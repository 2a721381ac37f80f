/*
 * Runs the CUPS printer against a real cupsd that the suite starts for itself, so the checks
 * compare the bytes a backend received with the bytes the program sent. PrivateSpooler writes a
 * complete configuration into a temporary folder, forks the daemon and points CUPS_SERVER at its
 * socket, which is how CupsPrinter finds it without being told. The fixture shares that one daemon
 * between its tests, and job numbers count up from 1 over its whole life. On a machine without
 * cupsd the tests are skipped.
 */
#include "adapters/printer_cups.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "print/printer_trap.h"
#include "support/screen_text.h"
#include "support/test_machine.h"
#include "unit/print/print_fixtures.h"

namespace jubilora {
namespace {

constexpr const char* kQueue = "jubilora";

// A command that cannot be started gives an empty string, the same as one that prints nothing.
// Trailing newlines are cut off so that the result can be used as a path.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
    pclose(pipe);
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// An empty path means that no runnable cupsd was found; the suite then makes no spooler and SetUp
// skips each test.
std::filesystem::path SpoolerProgram() {
  for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return {};
}

// Waits, a little at a time, until `ready` holds or ten seconds have gone.
template <typename Ready>
bool WaitFor(Ready ready) {
  // 500 rounds of 20 ms make the ten seconds; time spent inside `ready` comes on top.
  for (int i = 0; i < 500; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One more look after the last sleep, so a condition that came true during it still counts.
  return ready();
}

// A print spooler of the test's own: a private configuration, reached only through a socket
// file, with one raw queue whose backend writes each job it gets to a file (job-N.prn).
class PrivateSpooler {
 public:
  explicit PrivateSpooler(const std::filesystem::path& program) {
    const std::filesystem::path root = folder_.path();
    const std::filesystem::path server_bin = folder_.Sub("bin");
    std::filesystem::create_directories(server_bin / "backend");
    std::filesystem::create_directories(server_bin / "daemon");
    // ServerBin points at the test's own folder, so the installed helper programs are out of reach
    // there. The link brings back cups-exec, the one through which cupsd starts a backend.
    std::filesystem::create_symlink(
        std::filesystem::path(CommandOutput("cups-config --serverbin")) / "daemon" / "cups-exec",
        server_bin / "daemon" / "cups-exec");
    const std::filesystem::path backend = folder_.Write("bin/backend/capture", R"(#!/bin/sh
# With no arguments a backend lists its devices; with them it prints job $1.
[ $# -eq 0 ] && exit 0
dir=${DEVICE_URI#capture:}
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$dir/job-$1.part" && mv "$dir/job-$1.part" "$dir/job-$1.prn"
)");
    // Only the owner may run it, so the spooler runs it as the user who owns it.
    std::filesystem::permissions(backend, std::filesystem::perms::owner_all);
    jobs_ = folder_.Sub("jobs");

    std::string files = "ServerRoot " + (root / "conf").string() + "\n";
    for (const char* dir : {"RequestRoot", "CacheDir", "StateDir", "TempDir"}) {
      files += std::string(dir) + " " + folder_.Sub(dir).string() + "\n";
    }
    files += "ServerBin " + server_bin.string() + "\n";
    for (const char* log : {"AccessLog", "ErrorLog", "PageLog"}) {
      files += std::string(log) + " " + (root / log).string() + "\n";
    }
    const std::string group = ::getgrgid(::getgid())->gr_name;
    files += "SystemGroup " + group + "\n";
    // A daemon started by an ordinary user cannot switch to another account, so the configuration
    // names the user and group it already runs as. Under root both lines are left out.
    if (::getuid() != 0) files += "User " + std::string(::getpwuid(::getuid())->pw_name) + "\n";
    if (::getuid() != 0) files += "Group " + group + "\n";
    folder_.Write("conf/cups-files.conf", files);
    socket_ = root / "spooler.sock";
    folder_.Write("conf/cupsd.conf",
                  "Listen " + socket_.string() +
                      "\nBrowsing No\nBrowseLocalProtocols none\n"
                      "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
    // The scheme of the DeviceURI picks the backend by file name: "capture:/x/jobs" runs
    // bin/backend/capture, which strips "capture:" and writes into /x/jobs. The scheme here, the
    // script's name and the prefix it strips must change together.
    folder_.Write("conf/printers.conf", std::string("<Printer ") + kQueue +
                                            ">\nDeviceURI capture:" + jobs_.string() +
                                            "\nState Idle\nAccepting Yes\n</Printer>\n");

    const std::string cupsd_conf = (root / "conf" / "cupsd.conf").string();
    const std::string files_conf = (root / "conf" / "cups-files.conf").string();
    // The paths are built before the fork, so the child has nothing to do but exec. If that fails
    // it leaves through _exit, which runs none of the test program's exit handlers. The -f option
    // keeps cupsd in the foreground, so pid_ is the daemon itself and can be signalled and waited
    // for.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(program.c_str(), "cupsd", "-f", "-c", cupsd_conf.c_str(), "-s", files_conf.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  }
  ~PrivateSpooler() {
    // The guard matters: kill with a pid of -1, left by a failed fork, would signal all processes
    // the user may signal. Waiting for the daemon here ends it before folder_, which holds its
    // files, is destroyed.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateSpooler(const PrivateSpooler&) = delete;
  PrivateSpooler& operator=(const PrivateSpooler&) = delete;

  bool Started() const {
    // The fork returns long before cupsd listens, so the socket file's appearance is taken as the
    // sign that it is up.
    return pid_ > 0 && WaitFor([&] {
             struct stat info {};
             return ::stat(socket_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
           });
  }
  // The bytes of job `n` once the queue's backend has written them all; empty after ten seconds.
  std::string Job(int n) const {
    // The backend writes to job-N.part and renames it when complete, so a file under the final
    // name is never half written.
    const std::filesystem::path job = jobs_ / ("job-" + std::to_string(n) + ".prn");
    if (!WaitFor([&] { return std::filesystem::exists(job); })) return {};
    return test::ReadFileBytes(job);
  }
  std::string Log() const { return test::ReadFileBytes(folder_.path() / "ErrorLog"); }

 private:
  test::TempFolder folder_;
  std::filesystem::path jobs_;
  std::filesystem::path socket_;
  pid_t pid_ = -1;
};

// One spooler for the whole suite, stopped when the suite ends.
class SpoolerQueue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path program = SpoolerProgram();
    if (!program.empty()) spooler_ = std::make_unique<PrivateSpooler>(program);
  }
  static void TearDownTestSuite() { spooler_.reset(); }
  void SetUp() override {
    if (!spooler_) GTEST_SKIP() << "no print spooler (cupsd) on this machine";
    ASSERT_TRUE(spooler_->Started()) << spooler_->Log();
  }

  static inline std::unique_ptr<PrivateSpooler> spooler_;
};

// The job numbers 1 and 2 hold only while no earlier test in the suite has put a job on the shared
// spooler.
TEST_F(SpoolerQueue, EachPrintoutArrivesAsOneJobWithItsBytesUnchanged) {
  test::PrintingProgram p(std::make_unique<CupsPrinter>(kQueue));
  p.Screen().FillBox(10, 20, 200, 120, 1);
  p.Screen().FillBox(40, 50, 319, 199, 2);
  p.Screen().SetPixel(319, 10, 3);
  for (const int family : {1, 2}) {
    p.program().print.state.PrinterType = static_cast<PrinterFamily>(family);
    SendPrintout(p.program().print);
  }
  const std::string sent = p.Received();
  const std::string first = spooler_->Job(1);
  const std::string second = spooler_->Job(2);
  EXPECT_EQ(first.size(), 3u + 35460u) << spooler_->Log();
  EXPECT_EQ(second.size(), 3u + 32973u);
  // Compared inside EXPECT_TRUE, so a mismatch does not dump some 68,000 bytes of printer data
  // into the test's output.
  EXPECT_TRUE(first + second == sent);
}

// The error surfaces as the program's own message on the screen, and the single attempt shows that
// sending stopped at the first byte.
TEST_F(SpoolerQueue, AQueueThatDoesNotExistIsAPrinterOffLine) {
  test::PrintingProgram p(std::make_unique<CupsPrinter>("no-such-queue"));
  p.program().print.state.PrinterType = PrinterFamily::kEscP;
  SendPrintout(p.program().print);
  EXPECT_EQ(test::ReadTextCells(p.Screen(), 12, 1, 38), "PRINTER OFF-LINE OR DEVICE UNAVAILABLE");
  EXPECT_EQ(p.printer->Attempts(), 1u);
}

}  // namespace
}  // namespace jubilora
