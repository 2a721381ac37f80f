// Feeds any words to the command line parser, split at NUL bytes. A command line is either
// refused with a CommandLineError or read into settings a run can use: a frame size of whole
// 4:3 blocks within the export's bounds, a positive frame rate and loop unit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  try {
    const jubilora::CommandLine options = jubilora::ParseCommandLine(arguments);
    if (options.export_size.width <= 0 || options.export_size.height <= 0 ||
        options.export_size.width * 3 != options.export_size.height * 4 ||
        options.export_fps <= 0 || options.loop_unit <= jubilora::Microseconds{}) {
      std::abort();
    }
  } catch (const jubilora::CommandLineError&) {
  }
  return 0;
}
