/*
 * Carries out the program's file statements on numbered channels and, separately, the system's
 * file services on handles. A channel must be opened before use: Fresh claims a closed one, Get
 * finds an open one, and the mode set by the open decides which operations are allowed. Output
 * collects in the channel's buffer until Flush or Close writes it, while input is read whole at
 * the open and then taken from the same buffer. Both classes reach host files through the shared
 * Drives, but channels raise a DeviceError where handles return a result.
 */
#include "machine/files.h"

#include <algorithm>

#include "machine/device_error.h"

namespace jubilora {
namespace {

constexpr std::size_t kOutputBufferSize = 512;
constexpr std::size_t kMaxFieldCharacters = 255;
// The program reads whole files only for a few short fields (NAME.DAT's name and age): what lies
// beyond this much is never looked at, so it is not read.
constexpr std::size_t kInputFileLimit = 64 * 1024;
// Handles 0-4 are the system's own.
constexpr int kFirstHandle = 5;

// Writes all bytes or raises the error the failure stands for.
void WriteAll(FolderFile& file, std::span<const std::uint8_t> bytes) {
  const FolderFile::Transfer written = file.Write(bytes);
  if (written.error != 0) throw DeviceError(written.error);
}

}  // namespace

FileChannels::FileChannels(Drives& drives, PrinterPort& printer)
    : drives_(drives), printer_(printer) {}

FileChannels::Channel& FileChannels::Get(int channel) {
  if (channel < 1 || channel > kChannels) throw DeviceError(kBadFileNumber);
  // Channel numbers start at 1 and index the array directly, which is why it has one element more
  // than kChannels.
  Channel& c = channels_[channel];
  if (c.mode == Mode::kClosed) throw DeviceError(kBadFileNumber);
  return c;
}

FileChannels::Channel& FileChannels::Fresh(int channel) {
  if (channel < 1 || channel > kChannels) throw DeviceError(kBadFileNumber);
  Channel& c = channels_[channel];
  if (c.mode != Mode::kClosed) throw DeviceError(kFileAlreadyOpen);
  // Clears whatever an earlier failed open left behind and puts width and column back to their
  // defaults. The mode stays kClosed until the caller has succeeded.
  c = Channel{};
  return c;
}

bool FileChannels::IsOpen(int channel) const {
  return channel >= 1 && channel <= kChannels && channels_[channel].mode != Mode::kClosed;
}

std::unique_ptr<FolderFile> FileChannels::OpenFile(const DosName& name, FolderStore::Access access,
                                                   Channel& channel) {
  const bool writes = access != FolderStore::Access::kRead;
  // The write-protect tab exists only in Drives, so it has to be tested here before the store is
  // asked to create or empty anything.
  if (writes && drives_.WriteProtected(name.drive)) throw DeviceError(kPermissionDenied);
  FolderStore::Opened opened = drives_.folders().Open(drives_.Locate(name), access);
  if (opened.error != 0) throw DeviceError(opened.error);
  channel.drive = name.drive;
  return std::move(opened.file);
}

void FileChannels::OpenInput(int channel, std::string_view name) {
  // The name is parsed before the channel is claimed, so a bad name raises error 64 even when the
  // channel is already open.
  const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
  Channel& c = Fresh(channel);
  const std::unique_ptr<FolderFile> file = OpenFile(dos, FolderStore::Access::kRead, c);
  std::vector<std::uint8_t> data(kInputFileLimit);
  const FolderFile::Transfer read = file->Read(data);
  if (read.error != 0) throw DeviceError(read.error);
  data.resize(read.bytes);
  c.buffer = std::move(data);
  // Setting the mode comes last: if anything above raises an error, the channel still counts as
  // closed and can be opened again. The host file itself is let go on return, since later reads
  // need only the buffer.
  c.mode = Mode::kInput;
}

void FileChannels::OpenOutput(int channel, std::string_view name) {
  const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
  Channel& c = Fresh(channel);
  c.file = OpenFile(dos, FolderStore::Access::kCreate, c);
  c.mode = Mode::kOutput;
}

void FileChannels::OpenRandom(int channel, std::string_view name, int record_length) {
  if (record_length < 1 || record_length > 32767) throw DeviceError(kIllegalFunctionCall);
  const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
  Channel& c = Fresh(channel);
  // A write-protected diskette still opens an existing file for reading, and writing a record
  // then fails; a new file cannot be made on it at all.
  const bool protect = drives_.WriteProtected(dos.drive);
  if (protect && !drives_.folders().Exists(drives_.Locate(dos))) {
    throw DeviceError(kPermissionDenied);
  }
  c.file = OpenFile(
      dos, protect ? FolderStore::Access::kRead : FolderStore::Access::kReadWriteCreate, c);
  c.mode = Mode::kRandom;
  c.record_length = record_length;
  // The record starts as spaces, so bytes outside the defined field are written as spaces too.
  c.record.assign(static_cast<std::size_t>(record_length), ' ');
}

void FileChannels::OpenPrinter(int channel) {
  printer_.RequirePort();
  Channel& c = Fresh(channel);
  c.mode = Mode::kPrinter;
}

void FileChannels::SetWidth(int channel, int width) {
  if (width < 1 || width > 255) throw DeviceError(kIllegalFunctionCall);
  Get(channel).width = width;
}

void FileChannels::DefineField(int channel, int length) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kRandom) throw DeviceError(kBadFileMode);
  // This limit is what keeps SetField from writing past the end of the record.
  if (length < 0 || length > c.record_length) throw DeviceError(kIllegalFunctionCall);
  c.field_length = length;
}

// Changes only the record in memory; PutRecord writes it. With a field of 5, "AB" becomes "AB" and
// three spaces, and "ABCDEFG" is cut to "ABCDE".
void FileChannels::SetField(int channel, std::string_view text) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kRandom) throw DeviceError(kBadFileMode);
  const std::size_t length = static_cast<std::size_t>(c.field_length);
  std::fill(c.record.begin(), c.record.begin() + static_cast<long>(length), ' ');
  std::copy_n(text.begin(), std::min(length, text.size()), c.record.begin());
}

void FileChannels::PutRecord(int channel, long record) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kRandom) throw DeviceError(kBadFileMode);
  if (record < 1) throw DeviceError(kBadRecordNumber);
  // The tab can be set after the file was opened, so each write tests it again.
  if (drives_.WriteProtected(c.drive)) throw DeviceError(kPermissionDenied);
  // Records count from 1: record 3 of length 128 starts at byte 256. Widening before the
  // multiplication keeps large offsets from overflowing where long has 32 bits.
  const int error = c.file->Seek(static_cast<std::int64_t>(record - 1) * c.record_length);
  if (error != 0) throw DeviceError(error);
  WriteAll(*c.file, c.record);
}

// Printer text goes straight to the port, while file text waits until at least 512 bytes have
// gathered. A full diskette may therefore show only at a later Put or at Close.
void FileChannels::Put(Channel& c, std::string_view text) {
  if (c.mode == Mode::kPrinter) {
    printer_.Write(text);
    return;
  }
  if (c.mode != Mode::kOutput) throw DeviceError(kBadFileMode);
  c.buffer.insert(c.buffer.end(), text.begin(), text.end());
  if (c.buffer.size() >= kOutputBufferSize) Flush(c);
}

void FileChannels::Flush(Channel& c) {
  if (c.buffer.empty()) return;
  std::vector<std::uint8_t> pending;
  // The buffer is emptied before the write, so after a failure Close does not send the same bytes
  // again.
  pending.swap(c.buffer);
  WriteAll(*c.file, pending);
}

void FileChannels::WriteDelimited(int channel, const std::vector<std::string>& fields) {
  Channel& c = Get(channel);
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += '"' + fields[i] + '"';
  }
  // The fields ANN and 30 give "ANN","30" and the line end, which ReadDelimited takes apart again
  // in two calls.
  line += "\r\n";
  Put(c, line);
}

void FileChannels::Print(int channel, std::string_view text, bool line_end) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kPrinter) {
    Put(c, text);
    if (line_end) Put(c, "\r\n");
    return;
  }
  constexpr int kUnlimitedWidth = 255;
  // At this width no column is kept and the line end is a carriage return alone.
  if (c.width == kUnlimitedWidth) {
    Put(c, text);
    if (line_end) Put(c, "\r");
    return;
  }
  for (const char ch : text) {
    // The break comes before the character that no longer fits: at width 80, 80 characters stay on
    // one line and the 81st first sends the line end.
    if (c.column == c.width) {
      Put(c, "\r\n");
      c.column = 0;
    }
    Put(c, std::string_view(&ch, 1));
    ++c.column;
  }
  if (line_end) {
    Put(c, "\r\n");
    c.column = 0;
  }
}

// The end-of-file mark counts as the end even if bytes follow it. The position does not move past
// it, so later reads keep getting -1.
int FileChannels::PeekByte(const Channel& c) const {
  if (c.read_position >= c.buffer.size()) return -1;
  const std::uint8_t byte = c.buffer[c.read_position];
  return byte == kEndOfFileMark ? -1 : byte;
}

int FileChannels::ReadByte(Channel& c) {
  const int byte = PeekByte(c);
  if (byte >= 0) ++c.read_position;
  return byte;
}

// Takes one field and the separator after it, leaving the position at the next field. From
// "ANN",30 and a line end, the first call returns ANN, the second 30, and a third raises error 62.
std::string FileChannels::ReadDelimited(int channel) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kInput) throw DeviceError(kBadFileMode);
  while (PeekByte(c) == ' ') ReadByte(c);
  if (PeekByte(c) < 0) throw DeviceError(kInputPastEnd);

  std::string field;
  // Accepts CR, LF, CR LF or nothing, so a last field without a line end is read as well.
  const auto line_end = [&] {
    if (PeekByte(c) == '\r') ReadByte(c);
    if (PeekByte(c) == '\n') ReadByte(c);
  };
  if (PeekByte(c) == '"') {
    ReadByte(c);
    int byte = 0;
    while ((byte = ReadByte(c)) >= 0 && byte != '"' && field.size() < kMaxFieldCharacters) {
      field += static_cast<char>(byte);
    }
    while (PeekByte(c) == ' ') ReadByte(c);
    if (PeekByte(c) == ',') {
      ReadByte(c);
    } else {
      line_end();
    }
    return field;
  }
  // Peeking leaves the separator for the code below. A comma met at once gives an empty field, not
  // an error.
  for (int byte = PeekByte(c); byte >= 0 && byte != ',' && byte != '\r' && byte != '\n' &&
                               field.size() < kMaxFieldCharacters;
       byte = PeekByte(c)) {
    field += static_cast<char>(ReadByte(c));
  }
  if (PeekByte(c) == ',') {
    ReadByte(c);
  } else {
    line_end();
  }
  return field;
}

void FileChannels::Close(int channel) {
  if (!IsOpen(channel)) return;
  Channel& c = channels_[channel];
  const Mode mode = c.mode;
  // File and pending bytes are moved out and the channel reset before anything can fail, so an
  // error below cannot leave it half open.
  const std::unique_ptr<FolderFile> file = std::move(c.file);
  std::vector<std::uint8_t> pending = std::move(c.buffer);
  c = Channel{};
  if (mode == Mode::kPrinter) {
    printer_.EndPrintout();
    return;
  }
  // Input and random files get no end mark; their file object is simply released on return.
  if (mode != Mode::kOutput) return;
  // The channel is closed whatever happens; the first failure is what the program hears of.
  pending.push_back(kEndOfFileMark);
  // The last buffered bytes and the mark go out in one write. Close is called even if that write
  // failed, and its error counts only when the write had none.
  int error = file->Write(pending).error;
  const int close_error = file->Close();
  if (error == 0) error = close_error;
  if (error != 0) throw DeviceError(error);
}

// A failure on one channel does not keep the others from being closed; the first error is raised
// once all are done.
void FileChannels::CloseAll() {
  int error = 0;
  for (int channel = 1; channel <= kChannels; ++channel) {
    try {
      Close(channel);
    } catch (const DeviceError& e) {
      if (error == 0) error = e.number();
    }
  }
  if (error != 0) throw DeviceError(error);
}

SystemFiles::~SystemFiles() {
  CloseAll();
}

// ParseDosName and Locate raise their errors, so they are caught here and handed back as a number.
SystemFiles::OpenResult SystemFiles::Open(std::string_view name, Access access) {
  try {
    const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
    if (access == Access::kWrite && drives_.WriteProtected(dos.drive)) {
      return {.error = kPermissionDenied};
    }
    FolderStore::Opened opened = drives_.folders().Open(
        drives_.Locate(dos),
        access == Access::kRead ? FolderStore::Access::kRead : FolderStore::Access::kWrite);
    if (opened.error != 0) return {.error = opened.error};
    // A closed handle's slot is used again, lowest first: with 5 and 6 open, closing 5 makes the
    // next open return 5.
    const auto free_slot = std::find(open_.begin(), open_.end(), nullptr);
    if (free_slot != open_.end()) {
      *free_slot = std::move(opened.file);
      return {.handle = kFirstHandle + static_cast<int>(free_slot - open_.begin())};
    }
    open_.push_back(std::move(opened.file));
    return {.handle = kFirstHandle + static_cast<int>(open_.size()) - 1};
  } catch (const DeviceError& e) {
    return {.error = e.number()};
  }
}

// Gives null for the system's own handles, for numbers never given out and for closed ones; the
// callers turn that into false or 0.
FolderFile* SystemFiles::Find(int handle) const {
  const int slot = handle - kFirstHandle;
  if (slot < 0 || slot >= static_cast<int>(open_.size())) return nullptr;
  return open_[static_cast<std::size_t>(slot)].get();
}

bool SystemFiles::Seek(int handle, long position) {
  FolderFile* file = Find(handle);
  return file != nullptr && file->Seek(position) == 0;
}

// The error is dropped, so a count smaller than the buffer can mean the end of the file or a
// failure partway.
std::size_t SystemFiles::Read(int handle, std::span<std::uint8_t> into) {
  FolderFile* file = Find(handle);
  return file == nullptr ? 0 : file->Read(into).bytes;
}

std::size_t SystemFiles::Write(int handle, std::span<const std::uint8_t> from) {
  FolderFile* file = Find(handle);
  return file == nullptr ? 0 : file->Write(from).bytes;
}

bool SystemFiles::Close(int handle) {
  FolderFile* file = Find(handle);
  if (file == nullptr) return false;
  const bool closed = file->Close() == 0;
  // The slot is freed even when closing failed, so the handle is no longer valid either way.
  open_[static_cast<std::size_t>(handle - kFirstHandle)] = nullptr;
  return closed;
}

void SystemFiles::CloseAll() {
  // Letting the files go reports no errors. The emptied slots stay in the list, and handles start
  // at 5 again.
  for (std::unique_ptr<FolderFile>& file : open_) file = nullptr;
}

}  // namespace jubilora
