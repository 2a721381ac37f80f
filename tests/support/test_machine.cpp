/*
 * Gives tests their surroundings: temporary folders, file helpers, a headless machine whose drive
 * A lies in such a folder, and a way to run programs and collect what they print. Failures to make
 * a folder or write a file are raised, while a program that cannot be started or ends abnormally
 * shows as exit status -1.
 */
#include "support/test_machine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace jubilora::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so afterwards the pattern holds the real
  // path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error code overloads keep a failed clean-up from throwing out of the destructor.
  std::error_code error;
  // A test may have taken rights away from the folder; without the owner's rights its entries
  // could not be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::Sub(const std::string& name) const {
  const std::filesystem::path sub = path_ / name;
  std::filesystem::create_directories(sub);
  return sub;
}

std::filesystem::path TempFolder::Write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void CopyProgramDisk(const std::filesystem::path& to, const std::set<std::string>& leave_out) {
  for (const auto& file : std::filesystem::directory_iterator(JUBILORA_PROGRAM_DISK)) {
    if (leave_out.count(file.path().filename().string()) == 0) {
      std::filesystem::copy_file(file.path(), to / file.path().filename());
    }
  }
}

// The members are built in the order they are declared: the folder has to exist before Sub makes
// drive A in it. They are destroyed in reverse, so the machine is gone before its folder is
// removed.
TestMachine::TestMachine(std::string_view key_script, MachineOptions options)
    : drive_a(folder.Sub("A")),
      host(ParseKeyScript(key_script)),
      machine(host, std::move(options)) {
  machine.drives().Map('A', {.diskettes = {drive_a}});
}

ProgramRun RunProgramBinary(const std::vector<std::string>& arguments) {
  return RunCommand(JUBILORA_PROGRAM, arguments);
}

ProgramRun RunCommand(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = "'" + program + "'";
  for (const std::string& argument : arguments) {
    std::string quoted;
    // Inside single quotes the shell takes everything literally except the quote itself, which is
    // closed, escaped and reopened: it's becomes 'it'\''s'.
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " '" + quoted + "'";
  }
  command += " 2>&1";
  ProgramRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  std::size_t got = 0;
  // Reads until the program closes its output; closing the pipe earlier could cut off a program
  // that is still writing.
  while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
    run.output.append(chunk.data(), got);
  const int status = pclose(pipe);
  // A program ended by a signal has no exit status of its own and gives -1.
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace jubilora::test
