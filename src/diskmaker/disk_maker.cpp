#include "diskmaker/disk_maker.h"

#include <string>

#include "diskmaker/block_transfer.h"
#include "diskmaker/copy_list.h"
#include "machine/device_error.h"
#include "machine/error_trap.h"
#include "show/name_file.h"
#include "ui/field_input.h"

namespace jubilora {
namespace {

// Each file is made at its full length as one record of a block.
constexpr int kRecordLength = static_cast<int>(kBlockSize);

void ClearPromptRows(Machine& machine) {
  Screen& screen = machine.screen();
  const std::string blank(34, ' ');
  screen.PrintAt(10, 5, blank);
  screen.PrintAt(11, 5, blank);
}

// A diskette prompt waiting for one key. The one-drive prompts come between copies and first
// throw away keys typed meanwhile.
void Prompt(Machine& machine, std::string_view line, bool flush) {
  ClearPromptRows(machine);
  Screen& screen = machine.screen();
  screen.PrintAt(10, 5, line);
  screen.PrintAt(11, 5, "...and press a key.");
  if (flush) KeyFlush(machine);
  machine.WaitKey();
}

// A destination that was a greeting disk before keeps its NAME.DAT until the copy ends with a
// new one. Cut back to the bare end-of-file mark, it no longer makes the diskette a greeting
// disk, so a copy that stops part way never leaves sheets old and new playing as a greeting.
// A diskette without one gets none.
void VoidOldNameFile(Machine& machine, const std::string& drive) {
  const std::string name = drive + ":" + kNameFile;
  const SystemFiles::OpenResult old = machine.system_files().Open(name, SystemFiles::Access::kRead);
  if (old.error != 0) return;
  machine.system_files().Close(old.handle);
  FileChannels& files = machine.files();
  files.OpenOutput(1, name);
  files.Close(1);
}

void CopyEntryFile(ShowContext& show, int index, const std::string& drive) {
  Machine& machine = show.machine;
  FileChannels& files = machine.files();
  const CopyEntry& entry = kCopyList[static_cast<std::size_t>(index - 1)];
  const std::string source = std::string("A:") + entry.name;
  const std::string destination = drive + ":" + entry.name;
  auto area = show.pictures.state.PictureBuffer.Bytes();

  if (drive == "A" && index > 1) Prompt(machine, "Place Jubilora Disk in DRIVE A", true);
  if (drive == "B" && index == 1) {
    Prompt(machine, "Place Destination Disk in Drive B", false);
    ClearPromptRows(machine);
    machine.screen().PrintAt(10, 15, "Please wait");
  }
  files.OpenInput(1, source);
  files.CloseAll();
  // A source the block read cannot open would be copied as whatever the buffer last held.
  if (!ReadFileBlocks(machine, source, area, entry.blocks)) throw DeviceError(kDeviceIoError);
  if (drive == "A") Prompt(machine, "Place Destination Disk in DRIVE A", true);

  if (index == 1) {
    VoidOldNameFile(machine, drive);
    // Its page goes with it, so that no page of the old recipient is left beside a copy that
    // stops part way.
    machine.BeginGreetingDisk(drive.front());
  }
  files.OpenRandom(1, destination, kRecordLength);
  files.DefineField(1, kRecordLength);
  files.SetField(1, " ");
  files.PutRecord(1, entry.blocks);
  files.Close(1);
  if (!WriteFileBlocks(machine, destination, area, entry.blocks)) {
    // Making the file at its full length need not reserve its space, so a full diskette may
    // show up only here. The file already has its full length and would pass for a good copy:
    // cut it back to the bare end-of-file mark, then stop the copy.
    files.OpenOutput(1, destination);
    files.Close(1);
    throw DeviceError(kDiskFull);
  }

  if (index == static_cast<int>(kCopyList.size())) {
    WriteNameFile(files, show.details, drive + ":");
    const std::filesystem::path made = machine.drives().ReadyFolder(drive.front());
    machine.MadeGreetingDisk(made, show.details.RecipientName, show.details.AgeText);
    const std::string folder = made.string();
    machine.Announce({.lines = {"greeting disk made in " + folder},
                      .status = "Greeting disk made in " + folder});
  }
}

void CopyErrorHandler(Machine& machine) {
  Screen& screen = machine.screen();
  screen.PrintAt(20, 1, "AN ERROR HAS OCCURRED DURING COPY", true);
  screen.PrintAt(21, 1, "...PRESS A KEY TO RETURN TO MAIN MENU", true);
  machine.WaitKey();
  KeyFlush(machine);
  // A failure while file 1 was open leaves it open; the printout and the next disk need it.
  WithErrorTrap([&] { machine.files().Close(1); }, [](int) {});
}

}  // namespace

void MakeGreetingDisk(ShowContext& show, FieldEditor& editor) {
  Screen& screen = show.machine.screen();
  screen.ClearScreen();
  screen.PrintAt(4, 10, "Jubilora Disk Maker");
  screen.PrintAt(10, 5, "A formatted, blank disk is needed");
  screen.PrintAt(11, 5, "to create your greeting disk.");
  screen.PrintAt(13, 5, "Are you prepared to continue?");
  for (;;) {
    screen.PrintAt(15, 5, "Type Y or N - ");
    const std::string answer = ReadField(editor, 15, 19, 1, FieldClass::kCapitals);
    if (answer == "N") return;
    if (answer == "Y") break;
  }

  screen.FillBox(12, 80, 307, 186, 0);
  screen.PrintAt(10, 5, "Enter drive letter of Destination");
  screen.PrintAt(11, 5, "Disk. Type A for single drive ");
  screen.PrintAt(12, 5, "systems or B for dual drive ");
  screen.PrintAt(13, 5, "systems.");
  screen.PrintAt(15, 5, "Destination Drive:  ");
  const std::string drive = ReadField(editor, 15, 25, 1, FieldClass::kCapitals);
  if (drive != "A" && drive != "B") return;

  screen.FillBox(12, 70, 307, 186, 0);
  WithErrorTrap(
      [&] {
        for (int index = 1; index <= static_cast<int>(kCopyList.size()); ++index) {
          CopyEntryFile(show, index, drive);
        }
      },
      [&](int) { CopyErrorHandler(show.machine); });
}

}  // namespace jubilora
