/*
 * Runs the machine's file channels, file handles and drives against real folders, and checks the
 * bytes left there and the error numbers the program would get. A test builds its own TestMachine,
 * puts files into a drive's folder or writes them through a channel, and reads the result back.
 * Channel calls raise their errors, which ErrorOf turns into a number with 0 for none, while
 * opening a handle returns its error in the result. Written files are closed before their bytes
 * are compared, because closing writes what is buffered and adds the end mark.
 */
#include "machine/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/device_errors.h"

#include "machine/device_error.h"
#include "machine/error_trap.h"
#include "machine/program_end.h"
#include "support/case_names.h"
#include "support/test_machine.h"

namespace jubilora {
namespace {

using test::ReadFileBytes;
using test::TestMachine;

using test::ErrorOf;

TEST(FileChannels, MissingFileEntersTheTrapWith53) {
  TestMachine t;
  int trapped = 0;
  bool resumed = false;
  // The first function runs under the trap and the second receives the error number. The call then
  // returns normally, which is what reaching the next line shows.
  WithErrorTrap([&] { t.machine.files().OpenInput(1, "NAME.DAT"); }, [&](int n) { trapped = n; });
  resumed = true;
  EXPECT_EQ(trapped, kFileNotFound);
  EXPECT_TRUE(resumed);
  // A failed open leaves the channel free for another try.
  EXPECT_FALSE(t.machine.files().IsOpen(1));
}

TEST(FileChannels, MissingFileWithoutATrapEndsTheProgramWithAnError) {
  TestMachine t;
  ::testing::internal::CaptureStderr();
  // Here no trap takes the error, so it ends the run and becomes the exit status. Standard error
  // is captured from before the run, as the message is written during it.
  const int status =
      RunToExitStatus(t.machine, [&] { t.machine.files().OpenInput(1, "NAME.DAT"); });
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kExitError);
  EXPECT_NE(message.find("File not found"), std::string::npos);
}

TEST(FileChannels, OutputCloseAddsTheEndOfFileMark) {
  TestMachine t;
  FileChannels& files = t.machine.files();
  files.OpenOutput(1, "NAME.DAT");
  files.WriteDelimited(1, {"JOHN", "7"});
  files.Close(1);
  // Each field is quoted, a comma stands between them, and CR LF ends the line. With the mark that
  // makes 13 bytes.
  EXPECT_EQ(ReadFileBytes(t.drive_a / "NAME.DAT"), std::string("\"JOHN\",\"7\"\r\n\x1A"));
}

TEST(FileChannels, DelimitedFieldsRoundTrip) {
  TestMachine t;
  FileChannels& files = t.machine.files();
  files.OpenOutput(1, "A:NAME.DAT");
  files.WriteDelimited(1, {"MARGARET", "12"});
  files.Close(1);
  // The same file as above, now without the drive letter and in small letters: drive A is the
  // default and case does not matter.
  files.OpenInput(1, "name.dat");
  EXPECT_EQ(files.ReadDelimited(1), "MARGARET");
  EXPECT_EQ(files.ReadDelimited(1), "12");
  EXPECT_EQ(ErrorOf([&] { files.ReadDelimited(1); }), kInputPastEnd);  // the 1A mark ends it
  files.Close(1);
}

// The file's whole content and the fields that successive reads must give. The content is a C
// string, so it cannot hold a zero byte.
struct DelimitedCase {
  const char* file;
  std::vector<std::string> fields;
};

class DelimitedReading : public ::testing::TestWithParam<DelimitedCase> {};

TEST_P(DelimitedReading, ReadsFieldsAsWritten) {
  TestMachine t;
  t.folder.Write("A/IN.DAT", GetParam().file);
  FileChannels& files = t.machine.files();
  files.OpenInput(1, "IN.DAT");
  for (const std::string& expected : GetParam().fields) EXPECT_EQ(files.ReadDelimited(1), expected);
}

// Blanks around a quoted field are skipped, but an unquoted one keeps those at its end. A comma
// inside quotes is data, a missing end quote lets the field run to the end of the file, and a lone
// LF ends a field as CR LF does. The last literal is split after \x1A because D is a hex digit and
// would join the escape.
INSTANTIATE_TEST_SUITE_P(Files, DelimitedReading,
                         ::testing::Values(DelimitedCase{"  \"A B\" , \"7\"\r\n", {"A B", "7"}},
                                           DelimitedCase{"ANN,9\r\nBOB,10\r\n",
                                                         {"ANN", "9", "BOB", "10"}},
                                           DelimitedCase{"ANN  ,9 \r\n", {"ANN  ", "9 "}},
                                           DelimitedCase{"\"NO END", {"NO END"}},
                                           DelimitedCase{"X\n\"Y\"\n", {"X", "Y"}},
                                           DelimitedCase{"\"A,B\",C\x1A"
                                                         "D",
                                                         {"A,B", "C"}}),
                         test::ByField<&DelimitedCase::file>());

TEST(FileChannels, FieldsStopAt255Characters) {
  TestMachine t;
  // The field holds 300 characters between its quotes, 45 more than one read may give.
  t.folder.Write("A/LONG.DAT", "\"" + std::string(300, 'Q') + "\"");
  t.machine.files().OpenInput(1, "LONG.DAT");
  EXPECT_EQ(t.machine.files().ReadDelimited(1).size(), 255u);
}

TEST(FileChannels, RecordFiveOfANewRandomFileMakesTheFile2560Bytes) {
  TestMachine t;
  FileChannels& files = t.machine.files();
  files.OpenRandom(1, "B0.DAT", 512);
  // One field takes up the whole record, so SetField decides all 512 bytes of it.
  files.DefineField(1, 512);
  files.SetField(1, "HELLO");
  // Records count from 1: record 5 starts at byte (5 - 1) * 512 = 2048 and ends at 2560, which is
  // the file's size although records 1 to 4 were not written.
  files.PutRecord(1, 5);
  files.Close(1);
  const std::string bytes = ReadFileBytes(t.drive_a / "B0.DAT");
  ASSERT_EQ(bytes.size(), 2560u);
  EXPECT_EQ(bytes.substr(2048, 7), "HELLO  ");  // padded with spaces
  EXPECT_EQ(bytes.back(), ' ');
}

TEST(FileChannels, NamesMatchWithoutRegardToCase) {
  TestMachine t;
  // The folder holds the name in small letters and the program asks for capitals, which a file
  // system that tells case apart would not match by itself.
  t.folder.Write("A/jb12.hsl", "x");
  t.machine.files().OpenInput(1, "A:JB12.HSL");
  EXPECT_TRUE(t.machine.files().IsOpen(1));
}

struct ErrorCase {
  const char* what;
  // Takes the whole machine, so that a case can change its drives before the statement that fails.
  std::function<void(TestMachine&)> call;
  int error;
};

class FileErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileErrors, RaiseTheNumberTheProgramTests) {
  TestMachine t;
  // ErrorOf covers the whole call, so a case with several statements does not say which of them
  // raised the error.
  EXPECT_EQ(ErrorOf([&] { GetParam().call(t); }), GetParam().error) << GetParam().what;
}

// A slash makes a bad file name, whether it leads out of the drive's folder or into one below it.
// NINELETTR has nine letters, one more than the eight allowed before the dot.
INSTANTIATE_TEST_SUITE_P(
    Table, FileErrors,
    ::testing::Values(
        ErrorCase{"drive B has no folder",
                  [](TestMachine& m) { m.machine.files().OpenInput(1, "B:NAME.DAT"); },
                  kDiskNotReady},
        ErrorCase{"drive folder is gone",
                  [](TestMachine& m) {
                    // The drive is mapped, but to a folder nobody made. The program sees the same
                    // error as for a drive with no folder at all.
                    m.machine.drives().Map('B', {.diskettes = {m.folder.path() / "missing"}});
                    m.machine.files().OpenOutput(1, "B:NAME.DAT");
                  },
                  kDiskNotReady},
        ErrorCase{"write-protected diskette",
                  [](TestMachine& m) {
                    m.machine.drives().SetWriteProtected('A', true);
                    m.machine.files().OpenOutput(1, "NAME.DAT");
                  },
                  kPermissionDenied},
        ErrorCase{"write-protected random file",
                  [](TestMachine& m) {
                    m.machine.drives().SetWriteProtected('A', true);
                    m.machine.files().OpenRandom(1, "X.DAT", 512);
                    m.machine.files().DefineField(1, 512);
                    m.machine.files().PutRecord(1, 1);
                  },
                  kPermissionDenied},
        ErrorCase{"a path is no file name",
                  [](TestMachine& m) { m.machine.files().OpenOutput(1, "../X.DAT"); },
                  kBadFileName},
        ErrorCase{"a folder is no file name",
                  [](TestMachine& m) { m.machine.files().OpenInput(1, "A:SUB/X.DAT"); },
                  kBadFileName},
        ErrorCase{"name too long",
                  [](TestMachine& m) { m.machine.files().OpenInput(1, "NINELETTR.DAT"); },
                  kBadFileName},
        ErrorCase{"record 0",
                  [](TestMachine& m) {
                    // The open is valid, so the error comes from the record number, which counts
                    // from 1.
                    m.machine.files().OpenRandom(1, "X.DAT", 512);
                    m.machine.files().PutRecord(1, 0);
                  },
                  kBadRecordNumber}),
    test::ByField<&ErrorCase::what>());

// The test process may make files no larger than `bytes` while this lives, as on a diskette
// with that much room left.
class FileSizeLimit {
 public:
  // The old limits are read first, as both the new limit and the destructor need them.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends a process that writes past its limit. Ignored, it lets the write
    // fail with an error instead, so this has to come before the limit is lowered.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit goes down. A process without privileges cannot raise its hard limit
    // again, so lowering that would leave later tests without room.
    const rlimit limit{.rlim_cur = bytes, .rlim_max = saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the signal gets its old handling back, so there is no moment when a
  // write could end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  // A copy would restore the limit and the handler a second time, perhaps while another object
  // still needs them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

// A diskette that fills up: the failure shows only when the buffered line is written at close.
TEST(FileChannels, FullDiskIsReportedAtCloseNotPassedForSuccess) {
  TestMachine t;
  // Declared after the machine, so the limit is lifted before the machine is destroyed. With 0
  // bytes allowed a file can still be made, and the open succeeds; the first byte written to it
  // fails.
  FileSizeLimit no_room(0);
  FileChannels& files = t.machine.files();
  files.OpenOutput(1, "NAME.DAT");
  files.WriteDelimited(1, {"JOHN", "7"});
  EXPECT_EQ(ErrorOf([&] { files.Close(1); }), kDiskFull);
  // The channel is given up even though its close failed, so the program can use the number again.
  EXPECT_FALSE(files.IsOpen(1));
  EXPECT_EQ(ErrorOf([&] { files.Close(1); }), 0);  // closing a closed channel does nothing
}

TEST(FileChannels, ChannelMustBeOpenAndFree) {
  TestMachine t;
  FileChannels& files = t.machine.files();
  // Nothing has been opened on this machine yet, so channel 1 is known but closed.
  EXPECT_EQ(ErrorOf([&] { files.WriteDelimited(1, {"X"}); }), kBadFileNumber);
  files.OpenOutput(1, "X.DAT");
  // The channel is what is taken: another file name does not help.
  EXPECT_EQ(ErrorOf([&] { files.OpenOutput(1, "Y.DAT"); }), kFileAlreadyOpen);
  EXPECT_EQ(ErrorOf([&] { files.CloseAll(); }), 0);
  // The refused open did no harm to the first file. It got no data, so the mark added by CloseAll
  // is all it holds.
  EXPECT_EQ(ReadFileBytes(t.drive_a / "X.DAT"), "\x1A");
}

TEST(SystemFiles, OpenReadSeekAndWriteByHandle) {
  TestMachine t;
  t.folder.Write("A/DATA.BIN", "0123456789");
  SystemFiles& system = t.machine.system_files();
  // A missing file and a drive without a folder are told apart by their numbers, as with the
  // channels.
  EXPECT_EQ(system.Open("MISSING.BIN", SystemFiles::Access::kRead).error, kFileNotFound);
  EXPECT_EQ(system.Open("B:DATA.BIN", SystemFiles::Access::kRead).error, kDiskNotReady);

  const auto read = system.Open("DATA.BIN", SystemFiles::Access::kRead);
  ASSERT_EQ(read.error, 0);
  std::array<std::uint8_t, 4> bytes{};
  // Six of the ten bytes are skipped, so the four left just fill the buffer.
  ASSERT_TRUE(system.Seek(read.handle, 6));
  EXPECT_EQ(system.Read(read.handle, bytes), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "6789");
  // At the end of the file a read gives 0 bytes and is no error.
  EXPECT_EQ(system.Read(read.handle, bytes), 0u);
  EXPECT_TRUE(system.Close(read.handle));
  // A handle is good for one close; a second one is answered with false.
  EXPECT_FALSE(system.Close(read.handle));

  const auto write = system.Open("DATA.BIN", SystemFiles::Access::kWrite);
  ASSERT_EQ(write.error, 0);
  // Writing starts at byte 2, so X and Y replace the 2 and the 3 and the other bytes stay.
  system.Seek(write.handle, 2);
  const std::array<std::uint8_t, 2> xy = {'X', 'Y'};
  EXPECT_EQ(system.Write(write.handle, xy), 2u);
  system.Close(write.handle);
  EXPECT_EQ(ReadFileBytes(t.drive_a / "DATA.BIN"), "01XY456789");  // in place, not truncated

  t.machine.drives().SetWriteProtected('A', true);
  // The same open succeeded above, so the refusal comes from the protection set in between.
  EXPECT_EQ(system.Open("DATA.BIN", SystemFiles::Access::kWrite).error, kPermissionDenied);
}

struct LinkCase {
  const char* what;
  const char* link;  // the link's target, relative to drive A's folder
  std::function<int(TestMachine&)> write;
};

class LinksOnADiskette : public ::testing::TestWithParam<LinkCase> {};
// Googletest finds this by the argument's type and uses it in its messages; otherwise it would
// print the bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.what;
}

// A link where a file is written is a file the diskette cannot write: nothing outside the
// folder is made or changed, whether the link points at a file or at nothing.
TEST_P(LinksOnADiskette, AreRefusedAsAFileThatCannotBeWritten) {
  TestMachine t;
  // Beside drive A's folder and not in it, so the links have to leave the diskette to get here.
  const std::filesystem::path outside = t.folder.path() / "elsewhere";
  std::filesystem::create_directories(outside);
  t.folder.Write("elsewhere/notes.txt", "keep me");
  std::filesystem::create_symlink(GetParam().link, t.drive_a / "JB01.HSL");
  EXPECT_EQ(GetParam().write(t), kPermissionDenied);
  // Opening for output empties a file, so following the link would have lost this text.
  EXPECT_EQ(ReadFileBytes(outside / "notes.txt"), "keep me");
  // A link to nothing is a danger of its own: creating a file through it would make the target.
  EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
  EXPECT_FALSE(t.machine.files().IsOpen(1));
}

// These three give the ways of writing one shape, a function from the machine to an error number.
// The two channel opens need ErrorOf for that.
const auto kOpenOutput = [](TestMachine& t) {
  return ErrorOf([&] { t.machine.files().OpenOutput(1, "JB01.HSL"); });
};
const auto kOpenRandom = [](TestMachine& t) {
  return ErrorOf([&] { t.machine.files().OpenRandom(1, "JB01.HSL", 512); });
};
// Opening a handle returns its error, so nothing has to be caught here.
const auto kBlockWrite = [](TestMachine& t) {
  return t.machine.system_files().Open("JB01.HSL", SystemFiles::Access::kWrite).error;
};

INSTANTIATE_TEST_SUITE_P(
    Table, LinksOnADiskette,
    ::testing::Values(LinkCase{"output to a file", "../elsewhere/notes.txt", kOpenOutput},
                      LinkCase{"output to nothing", "../elsewhere/new.txt", kOpenOutput},
                      LinkCase{"random to a file", "../elsewhere/notes.txt", kOpenRandom},
                      LinkCase{"random to nothing", "../elsewhere/new.txt", kOpenRandom},
                      LinkCase{"blocks to a file", "../elsewhere/notes.txt", kBlockWrite}),
    test::ByField<&LinkCase::what>());

// What stands under a file's name and is no file: read, it is a file that cannot be read, at
// once; written, a file that cannot be written.
struct NotAFileCase {
  const char* what;
  // Puts the thing at the given path, which lies under drive A's folder and does not exist yet.
  std::function<void(const std::filesystem::path&)> make;
};

class NotAFile : public ::testing::TestWithParam<NotAFileCase> {};
void PrintTo(const NotAFileCase& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(NotAFile, CannotBeReadOrWritten) {
  TestMachine t;
  GetParam().make(t.drive_a / "NAME.DAT");
  FileChannels& files = t.machine.files();
  // The kind of thing has to be known before it is read: /dev/zero has no end, and an ordinary
  // open of a FIFO for reading waits until somebody opens it for writing.
  EXPECT_EQ(ErrorOf([&] { files.OpenInput(1, "NAME.DAT"); }), kDeviceIoError);
  EXPECT_EQ(t.machine.system_files().Open("NAME.DAT", SystemFiles::Access::kRead).error,
            kDeviceIoError);
  // The same name gives another number when written, so the program can tell the two failures
  // apart.
  EXPECT_EQ(ErrorOf([&] { files.OpenOutput(1, "NAME.DAT"); }), kPermissionDenied);
  EXPECT_FALSE(files.IsOpen(1));
}

// Returns the function that makes the link. It keeps just the pointer, which stays valid because
// the targets are string literals.
const auto kLinkTo = [](const char* target) {
  return [target](const std::filesystem::path& at) { std::filesystem::create_symlink(target, at); };
};

INSTANTIATE_TEST_SUITE_P(Table, NotAFile,
                         ::testing::Values(NotAFileCase{"endless zeros", kLinkTo("/dev/zero")},
                                           NotAFileCase{"endless noise", kLinkTo("/dev/urandom")},
                                           NotAFileCase{"a FIFO nobody writes",
                                                        [](const std::filesystem::path& at) {
                                                          ::mkfifo(at.c_str(), 0644);
                                                        }},
                                           NotAFileCase{"a folder",
                                                        [](const std::filesystem::path& at) {
                                                          std::filesystem::create_directory(at);
                                                        }}),
                         test::ByField<&NotAFileCase::what>());

// The name file's fields are short: a huge file is read no further than they can reach.
TEST(FileChannels, InputReadsOnlyABoundedPrefix) {
  TestMachine t;
  const std::filesystem::path big = t.drive_a / "NAME.DAT";
  t.folder.Write("A/NAME.DAT", "\"ANN\",\"7\"\r\n");
  // The file is lengthened with zeros that take up no disk space, while reading all of it would
  // need 16 GiB of memory. The 1 has to be a wide type, as a shift by 34 does not fit an int.
  std::filesystem::resize_file(big, std::uintmax_t{1} << 34);  // 16 GiB, all holes
  FileChannels& files = t.machine.files();
  files.OpenInput(1, "NAME.DAT");
  EXPECT_EQ(files.ReadDelimited(1), "ANN");
  EXPECT_EQ(files.ReadDelimited(1), "7");
}

TEST(Drives, SwappingDiskettesChangesTheFolder) {
  TestMachine t;
  const auto one = t.folder.Sub("one");
  const auto two = t.folder.Sub("two");
  t.folder.Write("two/ONLY.DAT", "2");
  // The new mapping replaces the one the machine came with and starts at the first diskette, which
  // is empty.
  t.machine.drives().Map('A', {.diskettes = {one, two}});
  EXPECT_EQ(ErrorOf([&] { t.machine.files().OpenInput(1, "ONLY.DAT"); }), kFileNotFound);
  t.machine.drives().SwapDiskette('A');
  EXPECT_EQ(ErrorOf([&] { t.machine.files().OpenInput(1, "ONLY.DAT"); }), 0);
  // The text counts diskettes from 1, while DisketteIndex below counts from 0.
  EXPECT_EQ(t.machine.drives().Describe(), "A: two (2/2)");
  // A swap at the last diskette goes round to the first.
  t.machine.drives().SwapDiskette('A');
  EXPECT_EQ(t.machine.drives().DisketteIndex('A'), 0u);
}

}  // namespace
}  // namespace jubilora
