#include "show/name_file.h"

#include "machine/device_error.h"
#include "machine/error_trap.h"

namespace jubilora {
namespace {

// The next field, or empty when the line has no more fields.
std::string NextField(FileChannels& files) {
  std::string field;
  WithErrorTrap([&] { field = files.ReadDelimited(1); },
                [](int number) {
                  if (number != kInputPastEnd) throw DeviceError(number);
                });
  return field;
}

// A quotation mark cannot stand inside a quoted field: it would end the name early.
std::string Quotable(std::string text) {
  for (char& c : text) {
    if (c == '"') c = ' ';
  }
  return text;
}

}  // namespace

void ReadNameFile(FileChannels& files, GreetingDetails& details) {
  files.CloseAll();
  files.OpenInput(1, kNameFile);
  details.RecipientName = NextField(files);
  if (details.RecipientName == std::string(kLongestName, ' ')) details.RecipientName.clear();
  if (details.RecipientName.size() > kLongestName) details.RecipientName.resize(kLongestName);
  details.AgeText = NextField(files).substr(0, kLongestAge);
  files.Close(1);
}

void WriteNameFile(FileChannels& files, const GreetingDetails& details, const std::string& drive) {
  files.OpenOutput(1, drive + kNameFile);
  files.WriteDelimited(1, {Quotable(details.RecipientName), Quotable(details.AgeText)});
  files.Close(1);
}

}  // namespace jubilora
