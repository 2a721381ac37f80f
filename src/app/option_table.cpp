/*
 * Turns the text of each command-line option into a field of CommandLine. The helpers at the top
 * check one value each and raise CommandLineError for text they can't take; the tables below pair
 * an option's names and help with a function that calls such a helper or stores the text as given.
 * These functions share no state: they write only into the options passed to them. The tables are
 * joined into groups at the end, and OptionGroups hands those out as one read-only view.
 */
#include "app/option_table.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "app/export_formats.h"
#include "app/help_text.h"
#include "app/host_kinds.h"
#include "app/printer_destinations.h"

namespace jubilora {
namespace {

// Both bounds are allowed values. The whole text has to be the number: from_chars skips no leading
// spaces and takes no plus sign, and for "12x" it stops before the x, so `end` falls short of the
// text's end and the value is refused.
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
  // An empty path already means a drive without a diskette, so an empty argument is refused here
  // rather than quietly emptying the drive.
  if (text.empty()) throw CommandLineError(option + " needs a folder, not ''");
  if (text == "none") return {};
  return text;
}

// DRIVE or DRIVE:N, the Nth diskette given for the drive; the drive alone is its first.
void TakeProtectedDiskette(CommandLine& options, const std::string& text) {
  const std::string option = "--write-protect";
  // Without a colon, find gives npos and substr takes the whole text, so "A" and "A:2" both yield
  // "A", while "AB" stays "AB" and matches no drive.
  const std::string drive = text.substr(0, text.find(':'));
  // Throws each time it is called, so the lines after a call to it run only with a letter or
  // number that passed.
  const auto refuse = [&] {
    throw CommandLineError(
        option + " needs drive A or B, or A:N or B:N for the Nth diskette, not '" + text + "'");
  };
  char letter = 0;
  if (drive == "A" || drive == "a") letter = 'A';
  if (drive == "B" || drive == "b") letter = 'B';
  if (letter == 0) refuse();
  // The number starts at the third character, after the letter and the colon: "B:12" gives "12".
  // The drive alone counts as number 1.
  const std::string number = text.size() > 2 ? text.substr(2) : "1";
  // ParseNumber would refuse letters too, but its message speaks only of a whole number; refusing
  // here shows the user the full A:N form.
  if (number.find_first_not_of("0123456789") != std::string::npos) refuse();
  // Users count diskettes from 1, the stored index from 0: "A:2" puts 1 into protect_a.
  const auto diskette = static_cast<std::size_t>(ParseNumber(option, number, 1, 999)) - 1;
  (letter == 'A' ? options.protect_a : options.protect_b).insert(diskette);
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
  // True only if the part is a number from end to end, so "640x480x2" fails: its height part is
  // "480x2", and reading stops at the second x.
  const auto whole = [&](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size();
  };
  // The width is read and checked before the height, and the shape is compared only once both are
  // numbers. Zero is a multiple of 320 as well, so the lower bound of 320 is what keeps out 0 and
  // negative widths. For 1280x960 both sides of the shape test are 3840; for 1280x1024 they are
  // 3840 and 4096, and it is refused.
  const std::string_view all = text;
  // The shape is compared in 64 bits: a height near the largest int would overflow 3 times it.
  if (!whole(all.substr(0, x), size.width) || !whole(all.substr(x + 1), size.height) ||
      size.width % 320 != 0 || size.width < 320 || size.width > 3840 ||
      std::int64_t{size.width} * 3 != std::int64_t{size.height} * 4) {
    throw CommandLineError(refused);
  }
  return size;
}

// Words match exactly, in lower case; the first match sets the state and returns, so reaching the
// end of the loop means that no word fitted.
void TakePrinterState(CommandLine& options, const std::string& text) {
  static const std::pair<const char*, CommandLine::PrinterState> kStates[] = {
      {"ready", CommandLine::PrinterState::kReady},
      {"offline", CommandLine::PrinterState::kOffLine},
      {"fault", CommandLine::PrinterState::kFault},
      {"paper-out", CommandLine::PrinterState::kPaperOut}};
  for (const auto& [word, state] : kStates) {
    if (text == word) {
      options.printer_state = state;
      return;
    }
  }
  throw CommandLineError("--printer-status needs ready, offline, fault or paper-out");
}

// The A of a4 may be a capital, but "Letter" is refused.
void TakePaper(CommandLine& options, const std::string& text) {
  if (text == "letter") {
    options.paper = PaperSize::kLetter;
  } else if (text == "a4" || text == "A4") {
    options.paper = PaperSize::kA4;
  } else {
    throw CommandLineError("--paper needs letter or a4, not '" + text + "'");
  }
}

void TakeRenderer(CommandLine& options, const std::string& text) {
  if (text == "auto") {
    options.window.renderer = SdlRenderer::kAuto;
  } else if (text == "gpu") {
    options.window.renderer = SdlRenderer::kGpu;
  } else if (text == "surface") {
    options.window.renderer = SdlRenderer::kSurface;
  } else {
    throw CommandLineError("--renderer needs auto, gpu or surface, not '" + text + "'");
  }
}

// Written at run time, since the list of formats comes from ExportFormatsHelp and the lines are
// broken to the width asked for.
std::string ExportHelp(std::size_t width) {
  return WrapText("render the greeting without a window into FILE and end: " + ExportFormatsHelp() +
                      "; a video is the greeting of --name and --age, or of the greeting disk in "
                      "the folder --drive-a names",
                  width, 0);
}

std::string HostHelp(std::size_t width) {
  return WrapText(HostChoicesHelp(), width, 0);
}

// The functions here have no captures, which lets them convert to the plain function pointer in
// Option. They therefore can't see their own entry's name and repeat it for the error message:
// rename an option in both places. Each use appends, so "--drive-a x --drive-a none" leaves two
// diskettes in that order, the second an empty path.
constexpr Option kDrives[] = {
    {"--drive-a", "DIR",
     "a folder standing for a diskette in drive A:; give it again for more diskettes, which F12 "
     "(or 'swap A' in a key script) changes; 'none' is the drive with no diskette in it\n"
     "(default: the program disk beside the program, write-protected)",
     [](CommandLine& o, const std::string& v) {
       o.drive_a.push_back(ParseDiskette("--drive-a", v));
     }},
    {"--drive-b", "DIR",
     "the same for drive B: (default: $HOME/jubilora-greetings, made when a greeting disk is "
     "first made there; 'none': no diskette)",
     [](CommandLine& o, const std::string& v) {
       o.drive_b.push_back(ParseDiskette("--drive-b", v));
     }},
    {"--write-protect", "DISK",
     "mark a diskette as write-protected: A or B for the first diskette of the drive, A:N or B:N "
     "for its Nth; give it again for more",
     TakeProtectedDiskette},
};

// --printer leaves its help text empty because PrinterDestinationsHelp, its fifth member, supplies
// it.
constexpr Option kPrinter[] = {
    {"--printer", "DEST", "", TakePrinterDestination, PrinterDestinationsHelp},
    {"--printer-status", "STATE", "ready, offline, fault or paper-out: a simulated printer",
     TakePrinterState},
    {"--paper-out-after", "N", "the simulated printer runs out of paper after N bytes",
     [](CommandLine& o, const std::string& v) {
       // The upper bound is 2 to the power 30, or 1073741824 bytes, which fits even a 32-bit long.
       // Zero is allowed.
       o.paper_out_after =
           static_cast<std::size_t>(ParseNumber("--paper-out-after", v, 0, 1L << 30));
     }},
    {"--paper", "SIZE",
     "letter (default) or a4: the sheet of the printer folder's page pictures and PDF; the "
     "printer's letter-size page lies centred on it",
     TakePaper},
};

// File names and single values are assigned, not appended: when such an option is given twice, the
// later one replaces the earlier.
constexpr Option kHost[] = {
    {"--host", "KIND", "", [](CommandLine& o, const std::string& v) { o.host = HostKindNamed(v); },
     HostHelp},
    {"--keys", "FILE", "key script for the headless host (see docs/key-scripts.md)",
     [](CommandLine& o, const std::string& v) { o.key_script = v; }},
    {"--screenshot", "FILE", "write the last picture as a PNG file when the program ends",
     [](CommandLine& o, const std::string& v) { o.screenshot = v; }},
    {"--speed", "MICROSECONDS",
     "virtual time of one loop unit of the program's pauses (default 36)",
     [](CommandLine& o, const std::string& v) {
       // From one microsecond to a tenth of a second; zero is refused.
       o.loop_unit = Microseconds{ParseNumber("--speed", v, 1, 100000)};
     }},
    {"--scale", "N", "window size in multiples of 320 x 240 (default 3)",
     [](CommandLine& o, const std::string& v) {
       // The default of 3 makes a window of 960 x 720, the largest scale of 16 one of 5120 x 3840.
       o.window.scale = static_cast<int>(ParseNumber("--scale", v, 1, 16));
     }},
    {"--fullscreen", "", "start in fullscreen (Alt+Enter or F11 switches)",
     [](CommandLine& o, const std::string&) { o.window.fullscreen = true; }},
    {"--renderer", "KIND",
     "how the window is drawn: gpu, with the graphics card; surface, by the processor, only what "
     "changed; auto (default): gpu where there is a graphics card, else surface",
     TakeRenderer},
};

// --mute and --volume set separate fields, so their order on the command line doesn't matter and
// muting leaves the volume as it was.
constexpr Option kSound[] = {
    {"--mute", "", "no sound; --export makes a video without a sound track",
     [](CommandLine& o, const std::string&) { o.window.mute = true; }},
    {"--volume", "PERCENT", "loudness, 0 to 100 (default 100), also of an exported video's sound",
     [](CommandLine& o, const std::string& v) {
       // ParseNumber has already held the value to 0 to 100, so narrowing it from long to int
       // loses nothing.
       o.window.volume_percent = static_cast<int>(ParseNumber("--volume", v, 0, 100));
     }},
    {"--wav", "FILE", "headless host: write the run's sound to a WAV file",
     [](CommandLine& o, const std::string& v) { o.wav = v; }},
};

// Members are filled by position: the nullptr stands for help_of_table, so that the true after it
// lands in for_export. --export itself leaves that flag false, as do --mute and --volume, which
// also work without it. Name and age are stored as typed; no rule is applied to them here.
constexpr Option kVideo[] = {
    {"--export", "FILE", "", [](CommandLine& o, const std::string& v) { o.export_file = v; },
     ExportHelp},
    {"--name", "NAME",
     "the recipient's name for --export: one to ten letters (a letter with an accent as "
     "its plain capital: Zoë is ZOE)",
     [](CommandLine& o, const std::string& v) { o.export_name = v; }, nullptr, true},
    {"--age", "AGE", "the recipient's age for --export: one or two digits",
     [](CommandLine& o, const std::string& v) { o.export_age = v; }, nullptr, true},
    {"--fps", "N", "frames a second of the video, 1 to 60 (default 30)",
     [](CommandLine& o, const std::string& v) {
       o.export_fps = static_cast<int>(ParseNumber("--fps", v, 1, 60));
     },
     nullptr, true},
    {"--export-size", "WxH",
     "frame size in the shape 4:3, W a multiple of 320 up to 3840 (default 1280x960): "
     "a screen pixel is W/320 frame pixels wide, and the screen's 200 rows share H out, some "
     "rows a frame pixel taller than others",
     [](CommandLine& o, const std::string& v) { o.export_size = ParseExportSize(v); }, nullptr,
     true},
};

// Both only set a flag; showing the text and ending is left to whoever reads the options. The
// nullptr and false before "-h" are the defaults, spelled out to reach short_name, the last
// member.
constexpr Option kProgram[] = {
    {"--help", "", "show this help and end",
     [](CommandLine& o, const std::string&) { o.help = true; }, nullptr, false, "-h"},
    {"--version", "", "show the version and end",
     [](CommandLine& o, const std::string&) { o.version = true; }},
};

// A new table has to be entered here too, or its options stay out of what OptionGroups returns.
// The spans point at the arrays above without copying them.
constexpr OptionGroup kGroups[] = {
    {"Drives:", kDrives}, {"Printer:", kPrinter}, {"Host:", kHost},
    {"Sound:", kSound},   {"Video:", kVideo},     {"", kProgram},
};

}  // namespace

// The view stays valid for the whole run, as the tables have static storage.
std::span<const OptionGroup> OptionGroups() {
  return kGroups;
}

}  // namespace jubilora
