#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace jubilora {
namespace {

long ParseNumber(const std::string& option, const std::string& text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw CommandLineError(option + " needs a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

// A diskette folder; "none" is a drive with no diskette in it (an empty path).
std::filesystem::path ParseDiskette(const std::string& option, const std::string& text) {
  if (text.empty()) throw CommandLineError(option + " needs a folder, not ''");
  if (text == "none") return {};
  return text;
}

// DRIVE or DRIVE:N, the Nth diskette given for the drive; the drive alone is its first.
std::pair<char, std::size_t> ParseProtectedDiskette(const std::string& option,
                                                    const std::string& text) {
  const std::string drive = text.substr(0, text.find(':'));
  const auto refuse = [&] {
    throw CommandLineError(
        option + " needs drive A or B, or A:N or B:N for the Nth diskette, not '" + text + "'");
  };
  char letter = 0;
  if (drive == "A" || drive == "a") letter = 'A';
  if (drive == "B" || drive == "b") letter = 'B';
  if (letter == 0) refuse();
  const std::string number = text.size() > 2 ? text.substr(2) : "1";
  if (number.find_first_not_of("0123456789") != std::string::npos) refuse();
  return {letter, static_cast<std::size_t>(ParseNumber(option, number, 1, 999)) - 1};
}

// WIDTHxHEIGHT in the monitor's 4:3 shape. Each screen pixel becomes WIDTH/320 frame pixels
// across; down, the 200 rows fill HEIGHT, some a frame pixel taller than the others.
CommandLine::Size ParseExportSize(const std::string& text) {
  const std::size_t x = text.find('x');
  const std::string refused =
      "--export-size needs WIDTHxHEIGHT in the shape 4:3, the width a multiple of 320 up to "
      "3840 (such as 1280x960), not '" +
      text + "'";
  if (x == std::string::npos) throw CommandLineError(refused);
  CommandLine::Size size;
  const auto whole = [&](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size();
  };
  const std::string_view all = text;
  // The shape is compared in 64 bits: a height near the largest int would overflow 3 times it.
  if (!whole(all.substr(0, x), size.width) || !whole(all.substr(x + 1), size.height) ||
      size.width % 320 != 0 || size.width < 320 || size.width > 3840 ||
      std::int64_t{size.width} * 3 != std::int64_t{size.height} * 4) {
    throw CommandLineError(refused);
  }
  return size;
}

}  // namespace

std::string UsageText() {
  return R"(Usage: jubilora [OPTION]...
Plays a birthday greeting with music, prints greeting pages and makes greeting disks.
The options set up the machine the greeting program runs on.

Drives:
  --drive-a DIR          a folder standing for a diskette in drive A:; give it again for more
                         diskettes, which F12 (or 'swap A' in a key script) changes;
                         'none' is the drive with no diskette in it
                         (default: the program disk beside the program, write-protected)
  --drive-b DIR          the same for drive B: (default: $HOME/jubilora-greetings, made
                         when a greeting disk is first made there; 'none': no diskette)
  --write-protect DISK   mark a diskette as write-protected: A or B for the first diskette of
                         the drive, A:N or B:N for its Nth; give it again for more

Printer:
  --printer DEST         folder:DIR   save each printout's bytes, a picture of each page and
                                      a PDF of its pages in DIR
                                      (default: $HOME/jubilora-printouts)
                         queue:NAME   send each printout as a raw job to the print spooler's
                                      queue NAME
                         device:PATH  write the bytes to a printer device, such as /dev/usb/lp0
                                      or /dev/lp0
                         none         a machine without a printer port
  --printer-status STATE ready, offline, fault or paper-out: a simulated printer
  --paper-out-after N    the simulated printer runs out of paper after N bytes
  --paper SIZE           letter (default) or a4: the sheet of the printer folder's page
                         pictures and PDF; the printer's letter-size page lies centred on it

Host:
  --host KIND            sdl (default): a window with sound; headless: no window, keys from
                         a key script, time runs free
  --keys FILE            key script for the headless host (see docs/key-scripts.md)
  --screenshot FILE      write the last picture as a PNG file when the program ends
  --speed MICROSECONDS   virtual time of one loop unit of the program's pauses (default 36)
  --scale N              window size in multiples of 320 x 240 (default 3)
  --fullscreen           start in fullscreen (Alt+Enter or F11 switches)
  --renderer KIND        how the window is drawn: gpu, with the graphics card; surface, by the
                         processor, only what changed; auto (default): gpu where there is a
                         graphics card, else surface

Sound:
  --mute                 no sound; --export makes a video without a sound track
  --volume PERCENT       loudness, 0 to 100 (default 100), also of an exported video's sound
  --wav FILE             headless host: write the run's sound to a WAV file

Video:
  --export FILE          render the greeting without a window into FILE and end: .mp4 (H.264
                         video, AAC sound), .webm (VP9 video, Opus sound) or .gif (an animated
                         picture without sound); the greeting of --name and --age, or of the
                         greeting disk in the folder --drive-a names; .html writes the greeting
                         page of --name and --age, which plays in any browser
  --name NAME            the recipient's name for --export: one to ten letters (a letter with
                         an accent as its plain capital: Zoë is ZOE)
  --age AGE              the recipient's age for --export: one or two digits
  --fps N                frames a second of the video, 1 to 60 (default 30)
  --export-size WxH      frame size in the shape 4:3, W a multiple of 320 up to 3840 (default
                         1280x960): a screen pixel is W/320 frame pixels wide, and the screen's
                         200 rows share H out, some rows a frame pixel taller than others

  --help                 show this help and end
  --version              show the version and end

Exit status: 0 when the program ends normally, 1 when an error ended it, 2 for a bad command
line, 3 when a key script was used up while the program waited for a key, 128 + N when signal N
(SIGINT, SIGTERM or SIGHUP) ended it at its next wait, or stopped an export.
)";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool export_option = false;
  using Handler = std::function<void(const std::string&)>;
  const std::map<std::string, Handler> with_value = {
      {"--drive-a",
       [&](const std::string& v) { result.drive_a.push_back(ParseDiskette("--drive-a", v)); }},
      {"--drive-b",
       [&](const std::string& v) { result.drive_b.push_back(ParseDiskette("--drive-b", v)); }},
      {"--write-protect",
       [&](const std::string& v) {
         const auto [drive, diskette] = ParseProtectedDiskette("--write-protect", v);
         (drive == 'A' ? result.protect_a : result.protect_b).insert(diskette);
       }},
      {"--printer",
       [&](const std::string& v) {
         if (v == "none") {
           result.printer = CommandLine::PrinterKind::kNone;
         } else if (v.starts_with("folder:") && v.size() > 7) {
           result.printer = CommandLine::PrinterKind::kFolder;
           result.printer_folder = v.substr(7);
         } else if (v.starts_with("queue:") && v.size() > 6) {
           result.printer = CommandLine::PrinterKind::kQueue;
           result.printer_queue = v.substr(6);
         } else if (v.starts_with("device:") && v.size() > 7) {
           result.printer = CommandLine::PrinterKind::kDevice;
           result.printer_device = v.substr(7);
         } else {
           throw CommandLineError(
               "--printer needs folder:DIR, queue:NAME, device:PATH or none, not '" + v + "'");
         }
       }},
      {"--printer-status",
       [&](const std::string& v) {
         static const std::map<std::string, CommandLine::PrinterState> kStates = {
             {"ready", CommandLine::PrinterState::kReady},
             {"offline", CommandLine::PrinterState::kOffLine},
             {"fault", CommandLine::PrinterState::kFault},
             {"paper-out", CommandLine::PrinterState::kPaperOut}};
         const auto it = kStates.find(v);
         if (it == kStates.end()) {
           throw CommandLineError("--printer-status needs ready, offline, fault or paper-out");
         }
         result.printer_state = it->second;
       }},
      {"--paper-out-after",
       [&](const std::string& v) {
         result.paper_out_after =
             static_cast<std::size_t>(ParseNumber("--paper-out-after", v, 0, 1L << 30));
       }},
      {"--paper",
       [&](const std::string& v) {
         if (v == "letter") {
           result.paper = PaperSize::kLetter;
         } else if (v == "a4" || v == "A4") {
           result.paper = PaperSize::kA4;
         } else {
           throw CommandLineError("--paper needs letter or a4, not '" + v + "'");
         }
       }},
      {"--host",
       [&](const std::string& v) {
         if (v == "sdl") {
           result.host = CommandLine::HostKind::kSdl;
         } else if (v == "headless") {
           result.host = CommandLine::HostKind::kHeadless;
         } else {
           throw CommandLineError("--host needs sdl or headless, not '" + v + "'");
         }
       }},
      {"--keys", [&](const std::string& v) { result.key_script = v; }},
      {"--screenshot", [&](const std::string& v) { result.screenshot = v; }},
      {"--speed",
       [&](const std::string& v) {
         result.loop_unit = Microseconds{ParseNumber("--speed", v, 1, 100000)};
       }},
      {"--wav", [&](const std::string& v) { result.wav = v; }},
      {"--volume",
       [&](const std::string& v) {
         result.window.volume_percent = static_cast<int>(ParseNumber("--volume", v, 0, 100));
       }},
      {"--export", [&](const std::string& v) { result.export_file = v; }},
      {"--name",
       [&](const std::string& v) {
         result.export_name = v;
         export_option = true;
       }},
      {"--age",
       [&](const std::string& v) {
         result.export_age = v;
         export_option = true;
       }},
      {"--fps",
       [&](const std::string& v) {
         result.export_fps = static_cast<int>(ParseNumber("--fps", v, 1, 60));
         export_option = true;
       }},
      {"--export-size",
       [&](const std::string& v) {
         result.export_size = ParseExportSize(v);
         export_option = true;
       }},
      {"--scale",
       [&](const std::string& v) {
         result.window.scale = static_cast<int>(ParseNumber("--scale", v, 1, 16));
       }},
      {"--renderer",
       [&](const std::string& v) {
         if (v == "auto") {
           result.window.renderer = SdlRenderer::kAuto;
         } else if (v == "gpu") {
           result.window.renderer = SdlRenderer::kGpu;
         } else if (v == "surface") {
           result.window.renderer = SdlRenderer::kSurface;
         } else {
           throw CommandLineError("--renderer needs auto, gpu or surface, not '" + v + "'");
         }
       }},
  };
  const std::map<std::string, std::function<void()>> flags = {
      {"--help", [&] { result.help = true; }},
      {"-h", [&] { result.help = true; }},
      {"--version", [&] { result.version = true; }},
      {"--fullscreen", [&] { result.window.fullscreen = true; }},
      {"--mute", [&] { result.window.mute = true; }},
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (const std::size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (const auto flag = flags.find(name); flag != flags.end() && !value) {
      flag->second();
      continue;
    }
    const auto option = with_value.find(name);
    if (option == with_value.end()) throw CommandLineError("unknown option '" + arguments[i] + "'");
    if (!value) {
      if (i + 1 >= arguments.size()) throw CommandLineError(name + " needs a value");
      value = arguments[++i];
    }
    option->second(*value);
  }
  // Drive A without a --drive-a holds the one program disk.
  const std::size_t a_diskettes = std::max<std::size_t>(result.drive_a.size(), 1);
  if (!result.protect_a.empty() && *result.protect_a.rbegin() >= a_diskettes) {
    throw CommandLineError("--write-protect names a diskette that drive A does not have");
  }
  if (!result.protect_b.empty() && *result.protect_b.rbegin() >= result.drive_b.size()) {
    throw CommandLineError("--write-protect names a diskette that drive B does not have");
  }
  if (result.paper_out_after && result.printer == CommandLine::PrinterKind::kNone) {
    throw CommandLineError("--paper-out-after needs a printer");
  }
  if (!result.export_file && export_option) {
    throw CommandLineError("--name, --age, --fps and --export-size belong to --export");
  }
  if (result.export_file &&
      (result.key_script || result.wav || result.screenshot || !result.drive_b.empty() ||
       result.host != CommandLine::HostKind::kSdl)) {
    throw CommandLineError(
        "--export renders without a window; it takes no --host, --keys, "
        "--screenshot, --wav or --drive-b");
  }
  return result;
}

}  // namespace jubilora
