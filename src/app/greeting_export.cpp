/*
 * Carries out --export: writes either a greeting page or a video of a greeting disk being played.
 * RunExport checks the options and the target before any costly work, then takes the disk from
 * --drive-a or has TemporaryGreetingDisk build one for --name and --age. Export plays that disk
 * twice, once to learn its length and once to film it into a StagedFile. Bad options leave as
 * CommandLineError for the caller, while failures of the work itself are printed here and become
 * the exit status.
 */
#include "app/greeting_export.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "adapters/posix_folder_store.h"
#include "adapters/staged_file.h"
#include "adapters/video_file.h"
#include "app/export_formats.h"
#include "app/greeting_page.h"
#include "app/program_disk.h"
#include "core/main_cycle.h"
#include "diskmaker/block_transfer.h"
#include "diskmaker/copy_list.h"
#include "hosts/export/export_host.h"
#include "hosts/shared/stop_signals.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "show/name_file.h"
#include "ui/recipient_rule.h"

namespace jubilora {
namespace {

constexpr int kProgressBarWidth = 30;

// Ctrl+C or a request to stop ends the greeting at its next wait, like any run; the export
// then removes what it made.
struct ExportInterrupted {};

// Why a greeting cannot be exported; the message says it all.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The recipient --name and --age give, by the one rule every greeting made without the details
// form keeps; a refusal is a bad command line.
GreetingDetails CommandLineRecipient(const CommandLine& options) {
  // Both options must be set before this is called; RunExport and ExportGreetingPage check that
  // first.
  try {
    return RecipientOf(*options.export_name, *options.export_age);
  } catch (const RecipientRefused& refused) {
    const char* option = refused.field() == RecipientRefused::Field::kName ? "--name" : "--age";
    throw CommandLineError(std::string(option) + " '" + refused.typed() +
                           "' refused: " + refused.what());
  }
}

// The same file, or the same place for one not there yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // This finds one file under two names, such as a link, but fails when a path does not exist; the
  // comparison of resolved places below covers that case.
  if (std::filesystem::equivalent(a, b, error) && !error) return true;
  std::error_code error_a;
  std::error_code error_b;
  const std::filesystem::path place_a = std::filesystem::weakly_canonical(a, error_a);
  const std::filesystem::path place_b = std::filesystem::weakly_canonical(b, error_b);
  // A path that cannot be resolved counts as a different file.
  return !error_a && !error_b && place_a == place_b;
}

// The program's own files are never written over: neither the program disk's folder nor the
// greeting page template beside it takes an export.
void RefuseProgramsOwnFiles(const std::filesystem::path& target,
                            const std::filesystem::path& program_disk) {
  // A bare name such as party.mp4 has an empty parent path and means the current folder.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (SameFile(folder, program_disk) || SameFile(target, GreetingPageTemplate(program_disk))) {
    throw CommandLineError("--export " + target.string() +
                           " refused: that is among the program's own files (" +
                           program_disk.parent_path().string() + ")");
  }
}

// Plays the greeting of the disk in drive A on `host`; the virtual length of what the
// recipient sees, from the end of the speed measurement to the end of the program.
Microseconds PlayGreeting(Host& host, const std::filesystem::path& disk, Microseconds loop_unit) {
  Machine machine(host, {.loop_unit = loop_unit});
  // Index 0 is the only diskette in the drive; it goes in write-protected, as playing is not meant
  // to change the disk.
  machine.drives().Map('A', {.diskettes = {disk}, .write_protected = {0}});
  Program program(machine);
  int status = kExitNormal;
  try {
    status = RunToExitStatus(machine, [&] { RunProgram(program); });
    // Asked before the status is looked at, so a run ended by a signal is reported as stopped and
    // not as a greeting that failed.
    if (StopSignalCaught() != 0) throw ExportInterrupted{};
  } catch (const KeyScriptUsedUp&) {
    // Only a program disk asks for anything.
    throw ExportError(disk.string() +
                      " is not a greeting disk (it needs NAME.DAT and no JB12.HSL)");
  }
  if (status != kExitNormal) throw ExportError("the greeting on " + disk.string() + " failed");
  // Time the clock counts as skipped is not part of what the recipient sees.
  return machine.clock().Now() - machine.clock().Skipped();
}

// `folders`, when given, holds the disk instead of this computer's file system.
void Export(const std::filesystem::path& disk, VideoKind kind, const CommandLine& options,
            StagedFile& file, FolderStore* folders) {
  const VideoFormat format{.kind = kind,
                           .width = options.export_size.width,
                           .height = options.export_size.height,
                           .frames_per_second = options.export_fps,
                           .mute = options.window.mute,
                           .volume_percent = options.window.volume_percent};

  // A first run without filming is quick and tells how long the greeting is.
  HeadlessHost measuring;
  // Both runs need the same folders, since a disk made for --name and --age exists only there.
  if (folders != nullptr) measuring.UseFolders(*folders);
  const Microseconds length = PlayGreeting(measuring, disk, options.loop_unit);
  // The frame at time 0 is the extra one: 10 seconds at 30 frames per second make 301. It also
  // keeps the total above zero for the division in the progress callback.
  const std::int64_t total_frames = length * format.frames_per_second / kMicrosecondsPerSecond + 1;

  // The encoder starts only after the measuring run has succeeded, so a folder that is no greeting
  // disk is reported before any video is begun.
  VideoFile video(file.fd(), format);
  const bool show_progress = isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();
  // No percentage equals -1, so the first report draws the line even at 0 percent.
  int shown_percent = -1;
  ExportHost host(video, format.frames_per_second, [&](std::int64_t frames) {
    const auto percent = static_cast<int>(100 * frames / total_frames);
    // Redraws only when the whole percentage changes, and only on a terminal, so a redirected
    // error stream gets no progress lines.
    if (!show_progress || percent == shown_percent) return;
    shown_percent = percent;
    const std::chrono::duration<double> so_far = std::chrono::steady_clock::now() - started;
    std::cerr << '\r' << ExportProgressLine(frames, total_frames, so_far.count()) << std::flush;
  });
  if (folders != nullptr) host.UseFolders(*folders);
  PlayGreeting(host, disk, options.loop_unit);
  // The order matters: Finish still writes to the descriptor, and Complete may follow only when
  // the video is whole. An exception from either run or from Finish passes over Complete.
  video.Finish(host.Length());
  file.Complete();
  if (show_progress) std::cerr << '\n';
}

}  // namespace

// Builds the disk in folders_, under a path that has a meaning only there: copies the files of
// kCopyList from the program disk, then adds the name file. The recipient is checked first, so a
// refused name or age costs no reading. A file that cannot be opened or read ends the construction
// with an exception.
TemporaryGreetingDisk::TemporaryGreetingDisk(const std::filesystem::path& program_disk,
                                             std::string_view name, std::string_view age)
    : path_("greeting disk") {
  const GreetingDetails recipient = RecipientOf(name, age);
  folders_.AddFolder(path_);
  PosixFolderStore program_files;
  for (const CopyEntry& entry : kCopyList) {
    FolderStore::Opened source =
        program_files.Open(program_disk / entry.name, FolderStore::Access::kRead);
    // The buffer has room for the entry's full number of blocks; it is cut to the bytes really
    // read before it is stored.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.blocks) * kBlockSize);
    // A failed open is turned into a failed transfer, so the one check below covers both.
    const FolderFile::Transfer read =
        source.file ? source.file->Read(bytes) : FolderFile::Transfer{.error = source.error};
    if (read.error != 0) {
      throw std::runtime_error("cannot read " + (program_disk / entry.name).string());
    }
    bytes.resize(read.bytes);
    folders_.Put(path_ / entry.name, std::move(bytes));
  }
  HeadlessHost host;
  host.UseFolders(folders_);
  Machine machine(host, {});
  // Unlike the drive in PlayGreeting, this one is not write-protected, because WriteNameFile has
  // to write to it.
  machine.drives().Map('A', {.diskettes = {path_}});
  WriteNameFile(machine.files(), recipient, "A:");
}

// Draws the bar and estimates the time left from the average pace so far. For 75 of 300 frames
// after 5 seconds the bar has 7 marks and 23 dots, the share is 25 percent, and 5 * 225 / 75 gives
// 15 seconds left.
std::string ExportProgressLine(std::int64_t frames, std::int64_t total_frames,
                               double seconds_so_far) {
  const std::int64_t total = std::max<std::int64_t>(total_frames, 1);
  // The total comes from the measuring run, so the count is capped to keep the bar within its
  // width and the remaining time from going negative.
  const std::int64_t done = std::min(frames, total);
  const auto filled = static_cast<int>(kProgressBarWidth * done / total);
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kProgressBarWidth - filled), '.') + "] ";
  char numbers[96];
  // Before the first frame there is no pace to go by, and dividing by zero frames is avoided.
  const double left =
      done > 0 ? seconds_so_far * static_cast<double>(total - done) / static_cast<double>(done)
               : 0.0;
  std::snprintf(numbers, sizeof numbers, "%3d%%  frame %lld of %lld  %.0f s left",
                static_cast<int>(100 * done / total), static_cast<long long>(done),
                static_cast<long long>(total), left);
  return line + numbers;
}

namespace {

// The greeting page for the recipient --name and --age give, from the template the browser build
// made.
int ExportGreetingPage(const CommandLine& options, const char* argv0) {
  // A page is made for a recipient, not from a disk, so --drive-a is refused along with a missing
  // name or age.
  if (!options.export_name || !options.export_age || !options.drive_a.empty()) {
    throw CommandLineError("--export " + options.export_file->string() + " needs --name and --age");
  }
  const GreetingDetails recipient = CommandLineRecipient(options);
  const std::filesystem::path program_disk = ProgramDiskFolder(argv0);
  RefuseProgramsOwnFiles(*options.export_file, program_disk);
  const std::filesystem::path page_template = GreetingPageTemplate(program_disk);
  std::error_code ignored;
  // An error while looking counts as a template that is not there.
  if (!std::filesystem::exists(page_template, ignored)) {
    std::cerr << "jubilora: cannot write the greeting page: its template " << page_template.string()
              << " is not there (scripts/web builds it)\n";
    return kExitError;
  }
  try {
    WriteGreetingPage(page_template, *options.export_file, recipient.RecipientName,
                      recipient.AgeText);
  } catch (const GreetingPageTargetError& error) {
    throw CommandLineError(error.what());
  } catch (const GreetingPageError& error) {
    std::cerr << "jubilora: " << error.what() << "\n";
    return kExitError;
  }
  return kExitNormal;
}

}  // namespace

// Needs export_file to be set. The checks run from the cheapest on, and the target is opened only
// when the options, the recipient and the disk folder have passed.
int RunExport(const CommandLine& options, const char* argv0) {
  const std::optional<ExportFormat> format = ExportFormatOf(*options.export_file);
  if (!format) {
    throw CommandLineError("--export " + options.export_file->string() + ": the name must end in " +
                           ExportEndings());
  }
  if (!format->video) return ExportGreetingPage(options, argv0);
  const bool by_details = options.export_name || options.export_age;
  // Equal sides mean that both sources were given or neither was; exactly one must be. A name
  // without an age, or the reverse, gets past this and is caught next.
  if (by_details == !options.drive_a.empty()) {
    throw CommandLineError("--export needs either --name and --age, or --drive-a FOLDER");
  }
  if (by_details && !(options.export_name && options.export_age)) {
    throw CommandLineError("--export needs both --name and --age");
  }
  if (options.drive_a.size() > 1) throw CommandLineError("--export takes one --drive-a folder");

  std::optional<GreetingDetails> recipient;
  if (by_details) recipient = CommandLineRecipient(options);
  const std::filesystem::path program_disk = ProgramDiskFolder(argv0);
  RefuseProgramsOwnFiles(*options.export_file, program_disk);
  if (!by_details && !std::filesystem::is_directory(options.drive_a.front())) {
    throw CommandLineError("no greeting disk folder " + options.drive_a.front().string());
  }
  // A target that cannot be made is refused before any work, as --wav and --screenshot are.
  std::optional<StagedFile> file;
  try {
    file.emplace(*options.export_file);
  } catch (const StagedFileError& error) {
    throw CommandLineError(error.what());
  }

  // Declared out here because the made disk lives inside this object and must last until Export
  // has played it.
  std::optional<TemporaryGreetingDisk> made;
  std::filesystem::path disk;
  if (recipient) {
    try {
      made.emplace(program_disk, recipient->RecipientName, recipient->AgeText);
    } catch (const std::exception& error) {
      std::cerr << "jubilora: cannot make the greeting disk from the program disk: " << error.what()
                << "\n";
      return kExitError;
    }
    disk = made->path();
  } else {
    disk = options.drive_a.front();
  }

  try {
    // A null store leaves the hosts with their own file system, where a --drive-a folder is.
    Export(disk, *format->video, options, *file, made ? &made->folders() : nullptr);
  } catch (const ExportInterrupted&) {
    std::cerr << "\njubilora: export stopped; " << options.export_file->string()
              << " was not written\n";
    return 128 + StopSignalCaught();
  } catch (const ExportError& error) {
    std::cerr << "jubilora: " << error.what() << "\n";
    return kExitError;
  } catch (const StagedFileError& error) {
    std::cerr << "jubilora: " << error.what() << "\n";
    return kExitError;
  } catch (const VideoFileError& error) {
    // The leading line break steps off the progress line, which ends without one while frames are
    // still being made.
    std::cerr << "\njubilora: " << options.export_file->string() << ": " << error.what() << "\n";
    return kExitError;
  }
  return kExitNormal;
}

}  // namespace jubilora
