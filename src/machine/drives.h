#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "machine/folder_store.h"

namespace jubilora {

// A file name as the program writes it: an optional drive letter and colon, then an 8.3 name.
struct DosName {
  char drive = 'A';
  std::string name;  // upper case, "NAME.EXT"
};

// Parses a program file name; a name that is not a valid 8.3 name raises error 64. The name
// never becomes a host path by itself: only a file found in, or created in, the drive's
// folder is used.
DosName ParseDosName(std::string_view text, char current_drive);

// What stands in a drive: host folders ("diskettes"), one of them in the drive at a time.
struct DriveSetup {
  std::vector<std::filesystem::path> diskettes;
  std::set<std::size_t> write_protected;  // indices into `diskettes`
  // A folder not there yet is made the first time the drive is used, so that a drive the user
  // never chooses leaves nothing behind.
  bool made_when_needed = false;
};

// Drives A: and B: as host folders, reached through the folder store of the computer the
// machine runs on. A drive without a folder, or whose folder does not exist, is not ready.
class Drives {
 public:
  static constexpr char kCurrentDrive = 'A';

  explicit Drives(FolderStore& folders) : folders_(folders) {}

  FolderStore& folders() const { return folders_; }

  void Map(char drive, DriveSetup setup);
  // Puts the drive's next diskette in (after the last comes the first again).
  void SwapDiskette(char drive);
  // Sets the write-protect tab of the diskette now in the drive.
  void SetWriteProtected(char drive, bool write_protected);

  std::size_t DisketteCount(char drive) const;
  std::size_t DisketteIndex(char drive) const;
  // A short description of what is in each drive, for a window title.
  std::string Describe() const;

  // Whether the diskette now in the drive is write-protected.
  bool WriteProtected(char drive) const;
  // The folder of the diskette in the drive; raises error 71 when the drive is not ready.
  std::filesystem::path ReadyFolder(char drive) const;
  // The host file standing for `name`: an existing file whose name matches without regard to
  // case, or, when there is none, the upper-case name in the drive's folder.
  std::filesystem::path Locate(const DosName& name) const;

 private:
  struct Drive {
    DriveSetup setup;
    std::size_t current = 0;
  };
  const Drive* Find(char drive) const;

  FolderStore& folders_;
  std::map<char, Drive> drives_;
};

}  // namespace jubilora
