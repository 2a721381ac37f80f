#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/program.h"
#include "platform/host/headless_host.h"
#include "platform/machine.h"
#include "ui/name_file.h"

namespace jubilora::bench {

// A greeting disk in a folder of its own, removed afterwards: the program disk's files without
// the quarter-page sheet, and NAME.DAT for the recipient as the disk maker writes it. Started
// from it, the program plays the whole show once and ends.
class GreetingDisk {
 public:
  GreetingDisk(const std::string& name, const std::string& age) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "jubilora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    path_ = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(JUBILORA_PROGRAM_DISK)) {
      if (entry.path().filename() != "JB12.HSL") {
        std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
      }
    }
    HeadlessHost host;
    Machine machine(host, {});
    machine.drives().Map('A', {.diskettes = {path_}});
    Program program(machine);
    program.ui.Details.RecipientName = name;
    program.ui.Details.AgeText = age;
    WriteNameFile(program, "A:");
  }
  ~GreetingDisk() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  GreetingDisk(const GreetingDisk&) = delete;
  GreetingDisk& operator=(const GreetingDisk&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace jubilora::bench
