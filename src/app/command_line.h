#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "adapters/printer_page.h"
#include "hosts/sdl/sdl_host.h"
#include "machine/reference_pc.h"
#include "machine/time_types.h"

namespace jubilora {

// The options configure the machine the program runs on; the program itself takes none.
struct CommandLine {
  enum class HostKind { kSdl, kHeadless };
  enum class PrinterKind { kFolder, kQueue, kDevice, kNone };
  enum class PrinterState { kReady, kOffLine, kFault, kPaperOut };

  bool help = false;
  bool version = false;
  HostKind host = HostKind::kSdl;
  std::vector<std::filesystem::path> drive_a;  // empty: the program disk beside the program
  std::vector<std::filesystem::path> drive_b;
  std::set<std::size_t> protect_a;  // write-protected diskettes, counted from 0
  std::set<std::size_t> protect_b;
  PrinterKind printer = PrinterKind::kFolder;
  std::optional<std::filesystem::path> printer_folder;
  std::string printer_queue;             // a queue of the print spooler
  std::filesystem::path printer_device;  // a printer device file
  PrinterState printer_state = PrinterState::kReady;
  std::optional<std::size_t> paper_out_after;
  PaperSize paper = PaperSize::kLetter;  // of the printer folder's page pictures and PDF
  std::optional<std::filesystem::path> key_script;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> wav;
  Microseconds loop_unit = kDefaultLoopUnit;
  SdlHostOptions window;
  // --export: the greeting rendered into a video file instead of a window.
  std::optional<std::filesystem::path> export_file;
  std::optional<std::string> export_name;
  std::optional<std::string> export_age;
  int export_fps = 30;
  struct Size {
    int width = 1280;
    int height = 960;
  } export_size;
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace jubilora
