// Command line -> machine -> program.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adapters/desktop_notifications.h"
#include "adapters/folder_printer.h"
#include "adapters/printer_cups.h"
#include "adapters/printer_device.h"
#include "app/command_line.h"
#include "app/desktop_announcements.h"
#include "app/greeting_export.h"
#include "app/greeting_page.h"
#include "app/greeting_video.h"
#include "app/home_folders.h"
#include "app/program_disk.h"
#include "app/start_up_checks.h"
#include "core/main_cycle.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/shared/stop_signals.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace jubilora {
namespace {

// Null means no printer. `notifications` may be null too, as it is without a window. The folder
// printer stands after the switch so that every path returns something.
std::unique_ptr<PrinterDestination> MakeDestination(const CommandLine& options, Host& host,
                                                    DesktopNotifications* notifications) {
  switch (options.printer) {
    case CommandLine::PrinterKind::kNone:
      return nullptr;
    case CommandLine::PrinterKind::kQueue:
      return std::make_unique<CupsPrinter>(options.printer_queue);
    case CommandLine::PrinterKind::kDevice:
      // The printer gets a way to ask whether a stop signal has come, without knowing the signal
      // code itself.
      return std::make_unique<DevicePrinter>(options.printer_device,
                                             [] { return StopSignalCaught() != 0; });
    case CommandLine::PrinterKind::kFolder:
      break;
  }
  return std::make_unique<FolderPrinter>(options.printer_folder.value_or(DefaultPrintoutFolder()),
                                         options.paper, PrintoutAnnouncer(host, notifications));
}

std::unique_ptr<PrinterDestination> MakePrinter(const CommandLine& options, Host& host,
                                                DesktopNotifications* notifications) {
  std::unique_ptr<PrinterDestination> printer = MakeDestination(options, host, notifications);
  if (!printer) return nullptr;
  // A ready printer with no paper limit is handed back bare; any other setting needs the
  // simulating wrapper. With no printer at all, the state and limit were already passed over
  // above.
  if (options.printer_state == CommandLine::PrinterState::kReady && !options.paper_out_after) {
    return printer;
  }
  auto simulated = std::make_unique<SimulatedPrinter>(std::move(printer));
  switch (options.printer_state) {
    case CommandLine::PrinterState::kReady:
      break;
    case CommandLine::PrinterState::kOffLine:
      simulated->SetState(SimulatedPrinter::State::kOffLine);
      break;
    case CommandLine::PrinterState::kFault:
      simulated->SetState(SimulatedPrinter::State::kFault);
      break;
    case CommandLine::PrinterState::kPaperOut:
      simulated->SetState(SimulatedPrinter::State::kPaperOut);
      break;
  }
  // Set apart from the state, so a printer that starts ready can still run out: such a wrapper
  // carries only the paper count.
  if (options.paper_out_after) simulated->RunOutOfPaperAfter(*options.paper_out_after);
  return simulated;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

// The export of a made disk plays it at the speed this run was given.
std::vector<std::string> ExportArguments(const CommandLine& options) {
  // At the default speed nothing is passed on; a loop unit whose count is 40 would give "--speed"
  // "40".
  if (options.loop_unit == kDefaultLoopUnit) return {};
  return {"--speed", std::to_string(options.loop_unit.count())};
}

void MapDrives(Drives& drives, const CommandLine& options, const char* argv0) {
  // The program disk is write-protected, as a bought one was: a greeting disk "made" on it
  // without a change of diskettes stops at its first write instead of overwriting it.
  if (options.drive_a.empty()) {
    // The numbers are places in the diskette list, and 0 is the program disk. It joins the user's
    // own set, so {1} becomes {0, 1}; a drive A named by the user gets that set alone.
    std::set<std::size_t> protect = options.protect_a;
    protect.insert(0);
    drives.Map('A', {.diskettes = {ProgramDiskFolder(argv0)}, .write_protected = protect});
  } else {
    drives.Map('A', {.diskettes = options.drive_a, .write_protected = options.protect_a});
  }
  if (options.drive_b.empty()) {
    drives.Map('B', {.diskettes = {DefaultGreetingFolder()}, .made_when_needed = true});
  } else {
    drives.Map('B', {.diskettes = options.drive_b, .write_protected = options.protect_b});
  }
}

int Run(const CommandLine& options, const char* argv0) {
  // The checks come before a host or machine exists, so options that they refuse stop the run
  // before a window opens.
  CheckDriveFolders(options, std::cerr);
  CheckOutputFiles(options);
  CheckPrinterDevice(options);
  // Made before the window and let go after it: a video still being made when the window
  // closes is finished, and announced, before the program ends.
  std::unique_ptr<DesktopNotifications> notifications;
  // Locals are destroyed in reverse order, so this goes before `notifications`. Its destructor
  // joins watcher threads whose callback still uses the raw notification pointer.
  std::unique_ptr<GreetingVideos> videos;
  std::unique_ptr<Host> host;
  MachineOptions machine_options;
  machine_options.loop_unit = options.loop_unit;
  if (options.host == CommandLine::HostKind::kHeadless) {
    // Without a key script the headless host starts with an empty list of actions.
    auto made = std::make_unique<HeadlessHost>(
        options.key_script ? LoadKeyScript(*options.key_script) : std::vector<ScriptAction>{});
    if (options.screenshot) made->SetFinalScreenshot(*options.screenshot);
    if (options.wav) made->RecordSound(*options.wav);
    host = std::move(made);
  } else {
    // Options that do not fit the window are raised and end as a bad command line in main, whereas
    // a window that cannot open returns kExitError here.
    if (options.key_script) throw CommandLineError("--keys needs --host headless");
    if (options.wav) throw CommandLineError("--wav needs --host headless");
    auto made = MakeSdlHost(options.window);
    if (!made) {
      std::cerr << "jubilora: cannot open a window; try --host headless\n";
      return kExitError;
    }
    if (options.screenshot) made->SetFinalScreenshot(*options.screenshot);
    host = std::move(made);
    // Only the window run takes its start from the wall clock; a headless run keeps the default of
    // MachineOptions.
    machine_options.time_of_day_start = WallTimeOfDay();
    // Only the window program gives a greeting disk its video and speaks to the desktop.
    notifications = DesktopNotifications::Connect();
    // The callback runs on a watcher's thread, or on the thread that called Start when the export
    // could not be started.
    videos = std::make_unique<GreetingVideos>(
        ProgramFile(argv0), ExportArguments(options),
        [notice = notifications.get()](const GreetingVideos::Finished& finished) {
          AnnounceGreetingDisk(finished, notice);
        });
  }

  // This has to follow the choice of host: it needs the finished host, and the notifications are
  // connected only for the window.
  machine_options.printer = MakePrinter(options, *host, notifications.get());
  machine_options.greeting_page =
      [page = GreetingPageWriter(ProgramDiskFolder(argv0), *host), made = videos.get()](
          const std::filesystem::path& folder, const std::string& name, const std::string& age) {
        // The page goes first: if writing it raises a DeviceError, the disk is not reported made
        // and no video is started. `made` is null for a headless run, which makes the page alone.
        page(folder, name, age);
        if (made != nullptr) made->Start(folder, name);
      };
  machine_options.void_greeting_page = [page = GreetingPageVoider(),
                                        made = videos.get()](const std::filesystem::path& folder) {
    // The same order as above: a page that cannot be removed raises an error before the video is
    // touched.
    page(folder);
    if (made != nullptr) made->Void(folder);
  };
  // Declared after the host it refers to, so it is destroyed before it.
  Machine machine(*host, std::move(machine_options));
  // The drives are filled before the program is built and run on the machine.
  MapDrives(machine.drives(), options, argv0);

  Program program(machine);
  try {
    return RunToExitStatus(machine, [&] { RunProgram(program); });
  } catch (const KeyScriptUsedUp& used_up) {
    // The used-up script leaves RunToExitStatus as an exception, so the machine is shut down here
    // before the message and the run's own exit status.
    machine.Shutdown();
    std::cerr << "jubilora: " << used_up.what() << "\n";
    return kExitKeyScriptUsedUp;
  }
}

}  // namespace
}  // namespace jubilora

int main(int argc, char** argv) {
  using namespace jubilora;
  CommandLine options;
  try {
    // The program's own name is left out of the parsing; argv[0] is passed on separately, to find
    // the program file and the program disk.
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "jubilora: " << error.what() << "\nTry 'jubilora --help'.\n";
    return kExitBadCommandLine;
  }
  // Help wins when the version is asked for as well. Both answer before any signal handling is set
  // up.
  if (options.help) {
    std::cout << UsageText();
    return kExitNormal;
  }
  if (options.version) {
    std::cout << "jubilora " << JUBILORA_VERSION << "\n";
    return kExitNormal;
  }
  // Set up before the run begins, so that StopSignalCaught can tell the printer, the videos and
  // the end of main about a signal.
  CatchStopSignals();
  // A file-size limit then fails the write that meets it, which the program reports as a full
  // disk, instead of ending it without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = kExitNormal;
  try {
    status = options.export_file ? RunExport(options, argv[0]) : Run(options, argv[0]);
  } catch (const KeyScriptError& error) {
    std::cerr << "jubilora: " << error.what() << "\n";
    status = kExitBadCommandLine;
  } catch (const CommandLineError& error) {
    std::cerr << "jubilora: " << error.what() << "\n";
    // Bad options can also surface during the run, such as --keys with a window; they end with the
    // same status as those refused in parsing, but without the hint about --help.
    status = kExitBadCommandLine;
  }
  // A signal that came once the run had completed its output (an export's last step, the
  // recording at the end) ended nothing: the run says it succeeded.
  if (const int signal = StopSignalCaught(); signal != 0 && status != kExitNormal) {
    std::cerr << "jubilora: ended by " << SignalName(signal) << "\n";
    // The shell's convention for a run ended by a signal: SIGINT, 2, gives 130 and SIGTERM, 15,
    // gives 143. It replaces whatever failing status the run had.
    return 128 + signal;
  }
  return status;
}
