// The page -> machine -> program, in the browser. The whole program finds its program disk built
// into the page and its own diskettes in the browser's storage; a greeting page finds the
// greeting disk built in and its recipient written into the page, and the whole program opened
// from a greeting link finds its recipient in the link.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/program_disk.h"
#include "core/main_cycle.h"
#include "diskmaker/copy_list.h"
#include "hosts/web/web_host.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "show/name_file.h"
#include "ui/recipient_rule.h"

namespace jubilora {
namespace {

// Where the page's files are: the disk built into the page, the folders the page keeps in the
// browser's storage (drive B: and a second diskette for drive A:), and the greeting disk a
// greeting is played from.
constexpr const char* kBuiltInDisk = "/disk";
constexpr const char* kStoredDriveB = "/storage/B";
constexpr const char* kStoredDisketteA = "/storage/A";
constexpr const char* kGreetingDisk = "/greeting";

// The built-in disk may be the whole program's: a greeting plays from a greeting disk made of its
// files, as the disk maker makes one, or the program would offer its menu.
std::filesystem::path MakeGreetingDisk() {
  std::filesystem::create_directory(kGreetingDisk);
  for (const CopyEntry& entry : kCopyList) {
    std::filesystem::copy_file(std::filesystem::path(kBuiltInDisk) / entry.name,
                               std::filesystem::path(kGreetingDisk) / entry.name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return kGreetingDisk;
}

// The name and age written into a greeting page, held to the recipient's rule; nothing when the
// page holds none that passes it.
std::optional<GreetingDetails> RecipientOfPage(const std::string& recipient) {
  const std::size_t comma = recipient.find(',');
  if (comma == std::string::npos) return std::nullopt;
  try {
    return RecipientOf(std::string_view(recipient).substr(0, comma),
                       std::string_view(recipient).substr(comma + 1));
  } catch (const RecipientRefused&) {
    return std::nullopt;
  }
}

int Run() {
  const std::string recipient = PageRecipient();
  const std::optional<GreetingDetails> details = RecipientOfPage(recipient);
  if (!recipient.empty() && !details) {
    std::cerr << "jubilora: the page's recipient '" << recipient << "' is not a name and an age\n";
    return kExitError;
  }
  WebHost host;
  Machine machine(
      host, {.time_of_day_start = WallTimeOfDay(),
             .printer = MakeWebPrinter(),
             .greeting_page = [](const std::filesystem::path&, const std::string& name,
                                 const std::string& age) { TellPageGreetingDiskMade(name, age); }});
  if (details) {
    // The greeting disk gets its NAME.DAT as the disk maker writes it.
    machine.drives().Map('A', {.diskettes = {MakeGreetingDisk()}});
    WriteNameFile(machine.files(), *details, "A:");
  } else {
    machine.drives().Map('A', {.diskettes = {kBuiltInDisk, kStoredDisketteA}});
    machine.drives().Map('B', {.diskettes = {kStoredDriveB}});
  }
  host.WaitForStart();
  Program program(machine);
  return RunToExitStatus(machine, [&] { RunProgram(program); });
}

}  // namespace
}  // namespace jubilora

int main() {
  int status = jubilora::kExitError;
  try {
    status = jubilora::Run();
  } catch (const std::exception& error) {
    std::cerr << "jubilora: " << error.what() << "\n";
  }
  jubilora::TellPageProgramEnded(status);
  return status;
}
