#pragma once

#include <stdexcept>
#include <string_view>

namespace jubilora {

// The error numbers the program tests, and a few more the services raise.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
};

// The standard message shown when an error ends the program.
std::string_view StandardErrorMessage(int number);

// A failure of a machine service. An armed error trap is a `try` at the point where the
// dialogue resumes; outside one, the error ends the program with its standard message.
class DeviceError : public std::runtime_error {
 public:
  explicit DeviceError(int number);
  int number() const { return number_; }

 private:
  int number_;
};

// Thrown by EndProgram, by a closed window and by a stop signal; the program's entry turns it into
// the exit status.
struct ProgramEnd {
  int exit_status = 0;
};

}  // namespace jubilora
