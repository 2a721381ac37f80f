/*
 * Reaches files by DOS name in two ways: numbered channels and plain handles. A channel is claimed
 * through Fresh, gets its mode only once its open has succeeded, and is found again through Get.
 * Its buffer holds either input read at open time or output waiting for Flush or Close. Channel
 * operations throw DeviceError, while SystemFiles reports error numbers, byte counts or false and
 * keeps its descriptors in slots behind handle numbers that start at 5.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/device_error.h"
#include "platform/regular_file.h"

namespace jubilora {
namespace {

// A threshold, not a ceiling: the text that reaches it is added whole before the buffer is
// flushed.
constexpr std::size_t kOutputBufferSize = 512;
// Longest field ReadDelimited returns; an unquoted field that is longer continues with the next
// read.
constexpr std::size_t kMaxFieldCharacters = 255;
// The program reads whole files only for a few short fields (NAME.DAT's name and age): what lies
// beyond this much is never looked at, so it is not read.
constexpr std::size_t kInputFileLimit = 64 * 1024;

// A negative descriptor stands for none, so slots without an open file can be passed too.
void CloseDescriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

// Writes all bytes or raises the error the failure stands for.
void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  // write may take fewer bytes than offered, so the loop moves on by what was accepted until
  // nothing is left.
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw DeviceError(ErrorNumberForErrno(errno));
    }
    // Without this test a write that accepts nothing would repeat forever.
    if (written == 0) throw DeviceError(kDiskFull);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

// Folds the system's many errno values into the few numbers the program knows; a value not listed
// becomes a device I/O error.
int ErrorNumberForErrno(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
    case ELOOP:
      return kPermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
      return kDiskNotReady;
    default:
      return kDeviceIoError;
  }
}

FileChannels::FileChannels(Drives& drives, PrinterPort& printer)
    : drives_(drives), printer_(printer) {}

// Only releases descriptors. Buffered output and the end mark reach a file through Close or
// CloseAll, so one of them has to run first.
FileChannels::~FileChannels() {
  for (Channel& channel : channels_) CloseDescriptor(channel.fd);
}

FileChannels::Channel& FileChannels::Get(int channel) {
  if (channel < 1 || channel > kChannels) throw DeviceError(kBadFileNumber);
  Channel& c = channels_[channel];
  if (c.mode == Mode::kClosed) throw DeviceError(kBadFileNumber);
  return c;
}

// Clears the slot but leaves its mode to the caller. If the open then throws, the channel still
// counts as closed and can be used again.
FileChannels::Channel& FileChannels::Fresh(int channel) {
  if (channel < 1 || channel > kChannels) throw DeviceError(kBadFileNumber);
  Channel& c = channels_[channel];
  if (c.mode != Mode::kClosed) throw DeviceError(kFileAlreadyOpen);
  c = Channel{};
  return c;
}

bool FileChannels::IsOpen(int channel) const {
  return channel >= 1 && channel <= kChannels && channels_[channel].mode != Mode::kClosed;
}

// Protection is tested before the open, because O_CREAT or O_TRUNC would already have changed the
// disk. The drive is remembered for the test PutRecord makes later.
int FileChannels::OpenFile(const DosName& name, int flags, Channel& channel) {
  const bool writes = (flags & (O_WRONLY | O_RDWR)) != 0;
  if (writes && drives_.WriteProtected(name.drive)) throw DeviceError(kPermissionDenied);
  const OpenedFile file = OpenRegularFile(drives_.Locate(name), flags);
  if (file.fd < 0) throw DeviceError(ErrorNumberForErrno(file.error));
  channel.drive = name.drive;
  return file.fd;
}

void FileChannels::OpenInput(int channel, std::string_view name) {
  const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
  Channel& c = Fresh(channel);
  const int fd = OpenFile(dos, O_RDONLY, c);
  std::vector<std::uint8_t> data(kInputFileLimit);
  std::size_t size = 0;
  while (size < data.size()) {
    const ssize_t got = ::read(fd, data.data() + size, data.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, since close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw DeviceError(ErrorNumberForErrno(error));
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  data.resize(size);
  c.buffer = std::move(data);
  // Set last, so a failed read leaves the channel closed. From here on reads come from the buffer
  // alone; the descriptor is already gone.
  c.mode = Mode::kInput;
}

void FileChannels::OpenOutput(int channel, std::string_view name) {
  const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
  Channel& c = Fresh(channel);
  c.fd = OpenFile(dos, O_WRONLY | O_CREAT | O_TRUNC, c);
  c.mode = Mode::kOutput;
}

void FileChannels::OpenRandom(int channel, std::string_view name, int record_length) {
  if (record_length < 1 || record_length > 32767) throw DeviceError(kIllegalFunctionCall);
  const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
  Channel& c = Fresh(channel);
  // A write-protected diskette still opens an existing file for reading, and writing a record
  // then fails; a new file cannot be made on it at all.
  const bool protect = drives_.WriteProtected(dos.drive);
  if (protect && !std::filesystem::exists(drives_.Locate(dos))) {
    throw DeviceError(kPermissionDenied);
  }
  c.fd = OpenFile(dos, protect ? O_RDONLY : (O_RDWR | O_CREAT), c);
  c.mode = Mode::kRandom;
  c.record_length = record_length;
  // The record buffer keeps exactly this size, and PutRecord writes all of it, blanks included.
  c.record.assign(static_cast<std::size_t>(record_length), ' ');
}

void FileChannels::OpenPrinter(int channel) {
  // Asked before Fresh, so a missing port leaves the channel untouched.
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
  // The field starts at byte 0 of the record, so this bound is what keeps SetField inside the
  // record buffer.
  if (length < 0 || length > c.record_length) throw DeviceError(kIllegalFunctionCall);
  c.field_length = length;
}

void FileChannels::SetField(int channel, std::string_view text) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kRandom) throw DeviceError(kBadFileMode);
  const std::size_t length = static_cast<std::size_t>(c.field_length);
  // Blanks first, then the text at the left: a field of 10 set to "ABC" holds ABC and 7 blanks.
  // Longer text is cut at the field's length, and record bytes after the field keep their value.
  std::fill(c.record.begin(), c.record.begin() + static_cast<long>(length), ' ');
  std::copy_n(text.begin(), std::min(length, text.size()), c.record.begin());
}

void FileChannels::PutRecord(int channel, long record) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kRandom) throw DeviceError(kBadFileMode);
  if (record < 1) throw DeviceError(kBadRecordNumber);
  // A protected drive was opened read-only, and a write to such a descriptor fails with EBADF,
  // which would be reported as a device I/O error instead.
  if (drives_.WriteProtected(c.drive)) throw DeviceError(kPermissionDenied);
  // Records count from 1: record 3 with a length of 128 starts at byte 256. The cast comes first
  // so that the product is computed as off_t.
  const off_t offset = static_cast<off_t>(record - 1) * c.record_length;
  if (::lseek(c.fd, offset, SEEK_SET) < 0) throw DeviceError(ErrorNumberForErrno(errno));
  WriteAll(c.fd, c.record.data(), c.record.size());
}

void FileChannels::Put(Channel& c, std::string_view text) {
  if (c.mode == Mode::kPrinter) {
    printer_.Write(text);
    return;
  }
  if (c.mode != Mode::kOutput) throw DeviceError(kBadFileMode);
  c.buffer.insert(c.buffer.end(), text.begin(), text.end());
  // With 500 bytes waiting, 20 more make 520, and all of them go out together.
  if (c.buffer.size() >= kOutputBufferSize) Flush(c);
}

void FileChannels::Flush(Channel& c) {
  if (c.buffer.empty()) return;
  std::vector<std::uint8_t> pending;
  // The buffer is emptied before writing, so bytes whose write failed are not sent a second time
  // by a later Flush or Close.
  pending.swap(c.buffer);
  WriteAll(c.fd, pending.data(), pending.size());
}

void FileChannels::WriteDelimited(int channel, const std::vector<std::string>& fields) {
  Channel& c = Get(channel);
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += '"' + fields[i] + '"';
  }
  line += "\r\n";
  Put(c, line);
}

// A file channel gets the text unchanged and ends lines with CR LF; width and column matter only
// for the printer.
void FileChannels::Print(int channel, std::string_view text, bool line_end) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kPrinter) {
    Put(c, text);
    if (line_end) Put(c, "\r\n");
    return;
  }
  constexpr int kUnlimitedWidth = 255;
  // At width 255 nothing is wrapped or counted, and a line ends with CR alone.
  if (c.width == kUnlimitedWidth) {
    Put(c, text);
    if (line_end) Put(c, "\r");
    return;
  }
  for (const char ch : text) {
    // The wrap waits for the next character. At width 80, a text of exactly 80 followed by a line
    // end gives one CR LF, not two; only an 81st character starts a new line.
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

// Gives -1 at the end of the data and also at an end-of-file mark. ReadByte does not step over the
// mark, so whatever follows it is never reached.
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

// Takes one field and the separator after it, so that repeated calls walk through what
// WriteDelimited wrote. An empty field is valid; only having no bytes left after the leading
// blanks is an error.
std::string FileChannels::ReadDelimited(int channel) {
  Channel& c = Get(channel);
  if (c.mode != Mode::kInput) throw DeviceError(kBadFileMode);
  while (PeekByte(c) == ' ') ReadByte(c);
  if (PeekByte(c) < 0) throw DeviceError(kInputPastEnd);

  std::string field;
  // Takes CR, LF or the pair, but one line end at most, so a blank line after it reads as an empty
  // field.
  const auto line_end = [&] {
    if (PeekByte(c) == '\r') ReadByte(c);
    if (PeekByte(c) == '\n') ReadByte(c);
  };
  if (PeekByte(c) == '"') {
    ReadByte(c);
    int byte = 0;
    // The byte is taken before the length is tested, so the closing quote right after 255
    // characters is still consumed.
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
  // Only peeks at the byte that ends the field, leaving it for the separator step below. Blanks
  // inside or after the text are kept.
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
  const int fd = c.fd;
  std::vector<std::uint8_t> pending = std::move(c.buffer);
  // The slot is released before any writing, so an error below cannot leave the channel open. What
  // is still needed was copied or moved out above.
  c = Channel{};
  if (mode == Mode::kPrinter) {
    printer_.EndPrintout();
    return;
  }
  // Input and random channels have no output waiting: PutRecord writes straight to the file.
  if (mode != Mode::kOutput) {
    CloseDescriptor(fd);
    return;
  }
  // The channel is closed whatever happens; the first failure is what the program hears of.
  int error = 0;
  pending.push_back(kEndOfFileMark);
  try {
    WriteAll(fd, pending.data(), pending.size());
  } catch (const DeviceError& e) {
    error = e.number();
  }
  // The descriptor is closed even after a failed write; an error from close counts only if the
  // write succeeded.
  if (::close(fd) != 0 && error == 0) error = ErrorNumberForErrno(errno);
  if (error != 0) throw DeviceError(error);
}

// A failing channel does not stop the others from being closed; the first error is thrown once all
// have been tried.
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

// Errors come back as numbers in the result, including those thrown while the name is parsed.
SystemFiles::OpenResult SystemFiles::Open(std::string_view name, Access access) {
  try {
    const DosName dos = ParseDosName(name, Drives::kCurrentDrive);
    if (access == Access::kWrite && drives_.WriteProtected(dos.drive)) {
      return {.error = kPermissionDenied};
    }
    // Neither O_CREAT nor O_TRUNC is passed, so writing needs an existing file and starts over its
    // old bytes.
    const OpenedFile file =
        OpenRegularFile(drives_.Locate(dos), access == Access::kRead ? O_RDONLY : O_WRONLY);
    if (file.fd < 0) return {.error = ErrorNumberForErrno(file.error)};
    const int fd = file.fd;
    constexpr int kFirstHandle = 5;
    // The lowest free slot is reused: with 5, 6 and 7 open, closing 6 makes the next open return
    // 6.
    const auto free_slot = std::find(open_.begin(), open_.end(), -1);
    if (free_slot != open_.end()) {
      *free_slot = fd;
      return {.handle = kFirstHandle + static_cast<int>(free_slot - open_.begin())};
    }
    open_.push_back(fd);
    return {.handle = kFirstHandle + static_cast<int>(open_.size()) - 1};
  } catch (const DeviceError& e) {
    return {.error = e.number()};
  }
}

namespace {
// Gives -1 for a number never handed out and for a closed slot alike, so callers need one test.
// The first handle, 5, must stay the same here, in Open and in Close.
int Descriptor(const std::vector<int>& open, int handle) {
  constexpr int kFirstHandle = 5;
  const int slot = handle - kFirstHandle;
  if (slot < 0 || slot >= static_cast<int>(open.size())) return -1;
  return open[static_cast<std::size_t>(slot)];
}
}  // namespace

bool SystemFiles::Seek(int handle, long position) {
  const int fd = Descriptor(open_, handle);
  return fd >= 0 && ::lseek(fd, position, SEEK_SET) >= 0;
}

// Reads until the span is full, the file ends or an error occurs. The last two both show only as a
// smaller count, which callers compare with what they asked for.
std::size_t SystemFiles::Read(int handle, std::span<std::uint8_t> into) {
  const int fd = Descriptor(open_, handle);
  if (fd < 0) return 0;
  std::size_t total = 0;
  while (total < into.size()) {
    const ssize_t got = ::read(fd, into.data() + total, into.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

std::size_t SystemFiles::Write(int handle, std::span<const std::uint8_t> from) {
  const int fd = Descriptor(open_, handle);
  if (fd < 0) return 0;
  std::size_t total = 0;
  while (total < from.size()) {
    const ssize_t put = ::write(fd, from.data() + total, from.size() - total);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    total += static_cast<std::size_t>(put);
  }
  return total;
}

bool SystemFiles::Close(int handle) {
  const int fd = Descriptor(open_, handle);
  if (fd < 0) return false;
  // The slot is marked rather than erased, because erasing it would shift the handles after it.
  open_[static_cast<std::size_t>(handle - 5)] = -1;
  return ::close(fd) == 0;
}

// Marking each slot -1 lets the destructor call this again without closing a descriptor twice.
void SystemFiles::CloseAll() {
  for (int& fd : open_) {
    CloseDescriptor(fd);
    fd = -1;
  }
}

}  // namespace jubilora
