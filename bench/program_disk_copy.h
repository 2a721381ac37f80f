#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace jubilora::bench {

// A copy of the program disk in a folder of its own, removed afterwards; started from it, the
// program asks for the greeting's details. `without` names a file left out.
class ProgramDiskCopy {
 public:
  explicit ProgramDiskCopy(const std::string& without = "") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "jubilora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    path_ = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(JUBILORA_PROGRAM_DISK)) {
      if (entry.path().filename() != without) {
        std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
      }
    }
  }
  ~ProgramDiskCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProgramDiskCopy(const ProgramDiskCopy&) = delete;
  ProgramDiskCopy& operator=(const ProgramDiskCopy&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace jubilora::bench
