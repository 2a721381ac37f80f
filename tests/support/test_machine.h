#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"

namespace jubilora::test {

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A sub-folder, made on first use.
  std::filesystem::path Sub(const std::string& name) const;
  // Writes a file (folders made as needed) and returns its path.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);

// Copies the program disk as the build lays it out into the folder `to`, leaving out the files
// named in `leave_out`.
void CopyProgramDisk(const std::filesystem::path& to, const std::set<std::string>& leave_out = {});

// A headless machine with drive A as a fresh folder, for tests of the machine and the program.
struct TestMachine {
  explicit TestMachine(std::string_view key_script = {}, MachineOptions options = {});

  TempFolder folder;
  std::filesystem::path drive_a;
  HeadlessHost host;
  Machine machine;
};

// A machine and a fresh program context on it.
struct TestProgram : TestMachine {
  explicit TestProgram(std::string_view key_script = {}, MachineOptions options = {})
      : TestMachine(key_script, std::move(options)), program(machine) {}
  Program program;
};

// Runs the built program with arguments; returns its exit status and what it printed.
struct ProgramRun {
  int exit_status = -1;
  std::string output;  // standard output and standard error together
};
ProgramRun RunProgramBinary(const std::vector<std::string>& arguments);
// The same for a copy of the program elsewhere, or another program found on the PATH.
ProgramRun RunProgramFile(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments);

}  // namespace jubilora::test
