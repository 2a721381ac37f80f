/*
 * Runs the machine's file calls against a store kept in memory, to show that files go through
 * whatever store the host supplies. A call on a channel or handle goes through the drive to the
 * host's Folders(), which opens a MemoryFile working directly on the bytes in the store's map. The
 * tests put folders, files and error numbers into the store beforehand, then look at the map or at
 * the error that reached the program.
 */
#include "machine/folder_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/device_error.h"
#include "machine/machine.h"
#include "support/case_names.h"
#include "support/device_errors.h"

namespace jubilora {
namespace {

using test::ErrorOf;

// Diskettes kept in memory, as a computer without a file system of its own would keep them. Its
// failures are set by the test.
class MemoryFolderStore : public FolderStore {
 public:
  // Kept apart from the files: a file under "disk" does not make that folder exist, so a test has
  // to insert it.
  std::set<std::filesystem::path> folders;
  // Open files refer to these strings. A map keeps its entries in place when others are added, so
  // the references stay good as long as the entry is not erased.
  std::map<std::filesystem::path, std::string> files;
  // With 0 writes succeed; another value is returned by each write as its error.
  int write_error = 0;
  int close_error = 0;

  bool IsFolder(const std::filesystem::path& folder) const override {
    return folders.contains(folder);
  }
  std::optional<std::vector<std::string>> Names(
      const std::filesystem::path& folder) const override {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
      // Just the files directly in the folder count: "disk/name.dat" is listed for "disk" as
      // "name.dat".
      if (path.parent_path() == folder) names.push_back(path.filename().string());
    }
    return names;
  }
  bool Exists(const std::filesystem::path& path) const override { return files.contains(path); }
  Opened Open(const std::filesystem::path& path, Access access) override {
    // Makes an empty file or empties the one that is there.
    if (access == Access::kCreate) files[path].clear();
    // Looking a path up this way adds an empty file if it is missing and leaves the bytes of an
    // existing one alone.
    if (access == Access::kReadWriteCreate) files[path];
    const auto file = files.find(path);
    if (file == files.end()) return {.error = kFileNotFound};
    return {.file = std::make_unique<MemoryFile>(*this, file->second)};
  }

 private:
  class MemoryFile : public FolderFile {
   public:
    MemoryFile(const MemoryFolderStore& store, std::string& bytes) : store_(store), bytes_(bytes) {}
    Transfer Read(std::span<std::uint8_t> into) override {
      // The inner minimum keeps the subtraction from wrapping below zero when the position is past
      // the end: with 3 bytes and position 5 it gives 3 - 3 = 0 bytes to read.
      const std::size_t count = std::min(into.size(), bytes_.size() - std::min(at_, bytes_.size()));
      std::copy_n(bytes_.begin() + static_cast<long>(at_), count, into.begin());
      at_ += count;
      return {.bytes = count};
    }
    Transfer Write(std::span<const std::uint8_t> from) override {
      // Fails before a byte is stored or the position moves.
      if (store_.write_error != 0) return {.error = store_.write_error};
      // A write past the end fills the gap with zero bytes: 4 bytes at position 4 of an empty file
      // make it 8 long.
      if (bytes_.size() < at_ + from.size()) bytes_.resize(at_ + from.size());
      std::copy(from.begin(), from.end(), bytes_.begin() + static_cast<long>(at_));
      at_ += from.size();
      return {.bytes = from.size()};
    }
    int Seek(std::int64_t position) override {
      // A position past the end is accepted; Read then gives nothing and Write fills the gap.
      at_ = static_cast<std::size_t>(position);
      return 0;
    }
    // Nothing is left to store here, as writes go straight into the map.
    int Close() override { return store_.close_error; }

   private:
    // The error numbers are read from here at each call, so a test can also change them while a
    // file is open.
    const MemoryFolderStore& store_;
    std::string& bytes_;
    std::size_t at_ = 0;
  };
};

class MemoryHost : public HeadlessHost {
 public:
  FolderStore& Folders() override { return store; }
  MemoryFolderStore store;
};

struct MemoryMachine {
  MemoryMachine() { machine.drives().Map('A', {.diskettes = {"disk"}}); }
  // The host stands before the machine because members are built in this order and destroyed in
  // reverse, and the machine is built from the host.
  MemoryHost host;
  Machine machine{host, {}};
};

TEST(FolderStore, FilesOfTheProgramLiveWhereTheHostKeepsThem) {
  MemoryMachine m;
  m.host.store.folders.insert("disk");
  m.host.store.files["disk/name.dat"] = "\"ANN\",\"7\"\r\n";
  FileChannels& files = m.machine.files();
  files.OpenInput(1, "NAME.DAT");
  EXPECT_EQ(files.ReadDelimited(1), "ANN");
  files.Close(1);

  files.OpenOutput(1, "NAME.DAT");
  files.WriteDelimited(1, {"BO", "9"});
  files.Close(1);
  // The program asked for NAME.DAT, yet the entry in small letters was rewritten: an existing file
  // keeps its own spelling.
  EXPECT_EQ(m.host.store.files["disk/name.dat"], "\"BO\",\"9\"\r\n\x1A");

  files.OpenRandom(1, "COPY.DAT", 4);
  files.DefineField(1, 4);
  files.SetField(1, "AB");
  files.PutRecord(1, 2);
  files.Close(1);
  // Record 2 starts at (2 - 1) * 4 = 4. Record 1 was not written and reads as zeros, while the
  // field is padded with spaces.
  EXPECT_EQ(m.host.store.files["disk/COPY.DAT"], std::string(4, '\0') + "AB  ");

  SystemFiles& handles = m.machine.system_files();
  const SystemFiles::OpenResult opened = handles.Open("COPY.DAT", SystemFiles::Access::kRead);
  ASSERT_EQ(opened.error, 0);
  std::vector<std::uint8_t> record(2);
  EXPECT_TRUE(handles.Seek(opened.handle, 4));
  EXPECT_EQ(handles.Read(opened.handle, record), 2u);
  EXPECT_EQ(std::string(record.begin(), record.end()), "AB");
  EXPECT_TRUE(handles.Close(opened.handle));
}

struct StoreFailureCase {
  const char* what;
  bool folder_there;
  int write_error;
  int close_error;
  int expected;
};

class StoreFailures : public ::testing::TestWithParam<StoreFailureCase> {};

// What the store reports reaches the program as the error of the statement that met it.
TEST_P(StoreFailures, ReachTheProgramAsItsErrorNumbers) {
  const StoreFailureCase& c = GetParam();
  MemoryMachine m;
  if (c.folder_there) m.host.store.folders.insert("disk");
  // Set before the file is opened, so that the failures are in place whichever of the statements
  // below meets them first.
  m.host.store.write_error = c.write_error;
  m.host.store.close_error = c.close_error;
  FileChannels& files = m.machine.files();
  // The three statements run as one, and the first error ends them.
  EXPECT_EQ(ErrorOf([&] {
              files.OpenOutput(1, "NAME.DAT");
              files.Print(1, "ANN", true);
              files.Close(1);
            }),
            c.expected)
      << c.what;
  // Holds in the cases that fail too: a channel must not stay taken after an error.
  EXPECT_FALSE(files.IsOpen(1)) << c.what;
}

// When both the write and the close fail, the program gets the write's error, as that came first.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreFailures,
    ::testing::Values(StoreFailureCase{"no folder", false, 0, 0, kDiskNotReady},
                      StoreFailureCase{"a full diskette", true, kDiskFull, 0, kDiskFull},
                      StoreFailureCase{"a failing close", true, 0, kDeviceIoError, kDeviceIoError},
                      StoreFailureCase{"the write's error first", true, kDiskFull, kDeviceIoError,
                                       kDiskFull},
                      StoreFailureCase{"all well", true, 0, 0, 0}),
    test::ByField<&StoreFailureCase::what>());

TEST(FolderStore, AMissingFileIsNotFound) {
  MemoryMachine m;
  m.host.store.folders.insert("disk");
  // The folder is there, so the error is about the file and not the drive. Both ways of opening
  // give the same number.
  EXPECT_EQ(ErrorOf([&] { m.machine.files().OpenInput(1, "NAME.DAT"); }), kFileNotFound);
  EXPECT_EQ(m.machine.system_files().Open("NAME.DAT", SystemFiles::Access::kRead).error,
            kFileNotFound);
}

}  // namespace
}  // namespace jubilora
