/*
 * Maps error numbers to fixed message texts and builds the exception that carries both.
 */
#include "machine/device_error.h"

#include <string>

namespace jubilora {

// The views point at string literals, so they stay valid for the whole run.
std::string_view StandardErrorMessage(int number) {
  switch (number) {
    case kIllegalFunctionCall:
      return "Illegal function call";
    case kDeviceTimeout:
      return "Device Timeout";
    case kDeviceFault:
      return "Device Fault";
    case kOutOfPaper:
      return "Out of Paper";
    case kBadFileNumber:
      return "Bad file number";
    case kFileNotFound:
      return "File not found";
    case kBadFileMode:
      return "Bad file mode";
    case kFileAlreadyOpen:
      return "File already open";
    case kDeviceIoError:
      return "Device I/O Error";
    case kDiskFull:
      return "Disk full";
    case kInputPastEnd:
      return "Input past end";
    case kBadRecordNumber:
      return "Bad record number";
    case kBadFileName:
      return "Bad file name";
    case kDeviceUnavailable:
      return "Device Unavailable";
    case kPermissionDenied:
      return "Permission Denied";
    case kDiskNotReady:
      return "Disk not Ready";
    // A number without a case above still gets a text, so the lookup itself never fails.
    default:
      return "Unprintable error";
  }
}

// std::runtime_error takes no string_view, hence the std::string; number_ keeps apart errors that
// share the default text.
DeviceError::DeviceError(int number)
    : std::runtime_error(std::string(StandardErrorMessage(number))), number_(number) {}

}  // namespace jubilora
