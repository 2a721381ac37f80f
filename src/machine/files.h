#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/drives.h"
#include "machine/folder_store.h"
#include "machine/printer.h"

namespace jubilora {

// The numbered file channels of the program's file statements (it uses channel 1 only): files
// for input, output or random access on the drives, and the printer device "LPT1:".
// Every write, flush and close is checked, so a full or write-protected diskette raises its
// error where it happens instead of passing for success.
class FileChannels {
 public:
  static constexpr int kChannels = 3;
  static constexpr std::uint8_t kEndOfFileMark = 0x1A;

  FileChannels(Drives& drives, PrinterPort& printer);
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  void OpenInput(int channel, std::string_view name);
  void OpenOutput(int channel, std::string_view name);
  void OpenRandom(int channel, std::string_view name, int record_length);
  // The printer device; opening sends nothing.
  void OpenPrinter(int channel);
  // The printer channel's line width; 255 passes every byte unchanged.
  void SetWidth(int channel, int width);

  // Random files: one text field spanning the record, set left-justified and padded with spaces.
  void DefineField(int channel, int length);
  void SetField(int channel, std::string_view text);
  void PutRecord(int channel, long record);

  // Text fields each in double quotes, separated by commas, then 0D 0A.
  void WriteDelimited(int channel, const std::vector<std::string>& fields);
  // One field: quoted up to its closing quote, or unquoted up to a comma or line end.
  std::string ReadDelimited(int channel);
  // Text, then the channel's line end if asked for.
  void Print(int channel, std::string_view text, bool line_end);

  // Closing a file written to first adds the end-of-file mark 1A. A closed channel is no error.
  void Close(int channel);
  void CloseAll();
  bool IsOpen(int channel) const;

 private:
  enum class Mode { kClosed, kInput, kOutput, kRandom, kPrinter };
  struct Channel {
    Mode mode = Mode::kClosed;
    std::unique_ptr<FolderFile> file;
    char drive = 'A';
    std::vector<std::uint8_t> buffer;  // output waiting to be written, or the input read
    std::size_t read_position = 0;
    int record_length = 0;
    int field_length = 0;
    std::vector<std::uint8_t> record;
    int width = 80;
    int column = 0;
  };

  Channel& Get(int channel);
  Channel& Fresh(int channel);
  std::unique_ptr<FolderFile> OpenFile(const DosName& name, FolderStore::Access access,
                                       Channel& channel);
  void Flush(Channel& channel);
  void Put(Channel& channel, std::string_view text);
  int ReadByte(Channel& channel);
  int PeekByte(const Channel& channel) const;

  Drives& drives_;
  PrinterPort& printer_;
  std::array<Channel, kChannels + 1> channels_;
};

// File access by handle, as the system's file services give it: the sheet loader and the block
// copies use it. Results are returned, not raised, because those callers examine them
// themselves (or not at all).
class SystemFiles {
 public:
  enum class Access { kRead, kWrite };
  struct OpenResult {
    int handle = -1;
    int error = 0;  // the error number when the open failed
  };

  explicit SystemFiles(Drives& drives) : drives_(drives) {}
  ~SystemFiles();
  SystemFiles(const SystemFiles&) = delete;
  SystemFiles& operator=(const SystemFiles&) = delete;

  // Opens an existing file; neither creates nor truncates it.
  OpenResult Open(std::string_view name, Access access);
  bool Seek(int handle, long position);
  // Bytes delivered (0 on failure).
  std::size_t Read(int handle, std::span<std::uint8_t> into);
  std::size_t Write(int handle, std::span<const std::uint8_t> from);
  bool Close(int handle);
  void CloseAll();

 private:
  FolderFile* Find(int handle) const;

  Drives& drives_;
  std::vector<std::unique_ptr<FolderFile>> open_;  // by handle - 5 (0-4 are the system's)
};

}  // namespace jubilora
