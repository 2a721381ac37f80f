// Feeds any bytes as NAME.DAT on a diskette in drive A to the start-up probe and the greeting
// details reader, as a greeting disk is started. Whatever the file holds, the program either
// takes it for no greeting disk or reads a name that fits the banner and an age of two
// characters at most, with digits from 0 to 9.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/main_cycle.h"
#include "core/program.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "show/name_file.h"

namespace {

// One diskette folder for the whole run, its NAME.DAT written anew for each input, and removed
// at the end. Its name is kept in plain memory, which outlives the exit handlers.
const char* Diskette() {
  static const char* const folder = [] {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / "jubilora-name-fuzz-XXXXXX").string();
    char* name = strdup(pattern.c_str());
    if (name == nullptr || mkdtemp(name) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Diskette(), ignored);
    });
    return name;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jubilora;
  std::ofstream(std::filesystem::path(Diskette()) / kNameFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  HeadlessHost host;
  Machine machine(host, {});
  machine.drives().Map('A', {.diskettes = {std::filesystem::path(Diskette())}});
  Program program(machine);

  StartUp(program);
  if (program.core.RunMode != RunMode::GreetingDiskMode) return 0;

  ReadNameFile(program.machine.files(), program.details);
  GreetingDetails& details = program.details;
  DeriveAgeDigits(details);
  if (details.RecipientName.size() > kLongestName || details.AgeText.size() > 2) std::abort();
  if (details.AgeTens < 0 || details.AgeTens > 9 || details.AgeUnits < 0 || details.AgeUnits > 9) {
    std::abort();
  }
  return 0;
}
