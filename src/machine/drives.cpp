/*
 * Turns the file names the program writes into host paths and remembers which diskette stands in
 * each drive. ParseDosName checks and upper-cases a name; Locate then gets the current diskette's
 * folder from ReadyFolder and looks there for a matching file. Swapping moves only an index, so
 * the next Locate searches another folder. Failures are raised as DeviceError: 64 for a bad name,
 * 71 for a drive that is not ready.
 */
#include "machine/drives.h"

#include <algorithm>
#include <cctype>

#include "machine/device_error.h"

namespace jubilora {
namespace {

// Lower case fails this test, so the text must have gone through Upper first.
bool IsNameCharacter(unsigned char c) {
  if (std::isupper(c) || std::isdigit(c)) return true;
  constexpr std::string_view kSpecial = "!#$%&'()-@^_`{}~";
  return kSpecial.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

DosName ParseDosName(std::string_view text, char current_drive) {
  DosName result;
  result.drive = current_drive;
  if (text.size() >= 2 && text[1] == ':') {
    result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    text.remove_prefix(2);
    if (result.drive < 'A' || result.drive > 'Z') throw DeviceError(kBadFileName);
  }
  const std::string name = Upper(text);
  // The split is at the first dot: "A.B.C" gives the extension "B.C", which is refused because a
  // dot is not a name character.
  const std::size_t dot = name.find('.');
  const std::string_view base = std::string_view(name).substr(0, dot);
  const std::string_view extension =
      dot == std::string::npos ? std::string_view{} : std::string_view(name).substr(dot + 1);
  const auto valid = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return IsNameCharacter(static_cast<unsigned char>(c)); });
  };
  if (base.empty() || base.size() > 8 || extension.size() > 3 || !valid(base) ||
      !valid(extension)) {
    throw DeviceError(kBadFileName);
  }
  // "README." loses its dot here and so names the same file as "README".
  result.name = dot == std::string::npos || extension.empty() ? std::string(base) : name;
  return result;
}

// Mapping a drive again replaces its whole setup, write-protect marks included, and puts the first
// diskette in.
void Drives::Map(char drive, DriveSetup setup) {
  drives_[drive] = Drive{std::move(setup), 0};
}

void Drives::SwapDiskette(char drive) {
  auto it = drives_.find(drive);
  if (it == drives_.end() || it->second.setup.diskettes.empty()) return;
  // With three diskettes the index runs 0, 1, 2, 0; the empty check above keeps the divisor from
  // being zero.
  it->second.current = (it->second.current + 1) % it->second.setup.diskettes.size();
}

void Drives::SetWriteProtected(char drive, bool write_protected) {
  Drive& d = drives_[drive];
  if (write_protected) {
    // The mark goes with the diskette's index, not the drive, so it is still there when the
    // diskette comes round again.
    d.setup.write_protected.insert(d.current);
  } else {
    d.setup.write_protected.erase(d.current);
  }
}

const Drives::Drive* Drives::Find(char drive) const {
  const auto it = drives_.find(drive);
  return it == drives_.end() ? nullptr : &it->second;
}

std::size_t Drives::DisketteCount(char drive) const {
  const Drive* d = Find(drive);
  return d == nullptr ? 0 : d->setup.diskettes.size();
}

std::size_t Drives::DisketteIndex(char drive) const {
  const Drive* d = Find(drive);
  return d == nullptr ? 0 : d->current;
}

std::string Drives::Describe() const {
  std::string text;
  for (const auto& [letter, drive] : drives_) {
    if (drive.setup.diskettes.empty()) continue;
    if (!text.empty()) text += "  ";
    text += letter;
    text += ": ";
    text += drive.setup.diskettes[drive.current].filename().string();
    if (drive.setup.diskettes.size() > 1) {
      text += " (" + std::to_string(drive.current + 1) + "/" +
              std::to_string(drive.setup.diskettes.size()) + ")";
    }
  }
  return text;
}

bool Drives::WriteProtected(char drive) const {
  const Drive* d = Find(drive);
  return d != nullptr && d->setup.write_protected.contains(d->current);
}

std::filesystem::path Drives::ReadyFolder(char drive) const {
  const Drive* d = Find(drive);
  // A drive can have an entry but no diskettes; this must be ruled out before the list is indexed.
  if (d == nullptr || d->setup.diskettes.empty()) throw DeviceError(kDiskNotReady);
  const std::filesystem::path& folder = d->setup.diskettes[d->current];
  if (!folders_.IsFolder(folder) && !(d->setup.made_when_needed && folders_.MakeFolder(folder))) {
    throw DeviceError(kDiskNotReady);
  }
  return folder;
}

std::filesystem::path Drives::Locate(const DosName& name) const {
  const std::filesystem::path folder = ReadyFolder(name.drive);
  const std::optional<std::vector<std::string>> names = folders_.Names(folder);
  if (!names) throw DeviceError(kDiskNotReady);
  std::vector<std::string> matches;
  for (const std::string& file : *names) {
    if (Upper(file) == name.name) matches.push_back(file);
  }
  if (matches.empty()) return folder / name.name;
  // A case-sensitive host can hold both "Name.dat" and "NAME.DAT". Sorting makes the choice
  // independent of the listing order; "NAME.DAT" wins, as capitals sort first.
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

}  // namespace jubilora
