/*
 * Carries the recipient's name and age to and from a disk file, in the same order both ways.
 * Reading cuts both to length and accepts missing fields. It does not set the digits, so
 * DeriveAgeDigits has to run after AgeText changes.
 */
#include "ui/name_file.h"

#include "platform/device_error.h"
#include "platform/error_trap.h"

namespace jubilora {
namespace {

// The next field, or empty when the line has no more fields.
std::string NextField(FileChannels& files) {
  std::string field;
  WithErrorTrap([&] { field = files.ReadDelimited(1); },
                [](int number) {
                  // Running out of input leaves the field empty; other device errors go on to the
                  // caller.
                  if (number != kInputPastEnd) throw DeviceError(number);
                });
  return field;
}

int DigitValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// A quotation mark cannot stand inside a quoted field: it would end the name early.
std::string Quotable(std::string text) {
  for (char& c : text) {
    if (c == '"') c = ' ';
  }
  return text;
}

}  // namespace

void ReadNameFile(Program& program) {
  FileChannels& files = program.machine.files();
  GreetingDetails& details = program.ui.Details;
  files.CloseAll();
  files.OpenInput(1, kNameFile);
  details.RecipientName = NextField(files);
  if (details.RecipientName == std::string(kLongestName, ' ')) details.RecipientName.clear();
  if (details.RecipientName.size() > kLongestName) details.RecipientName.resize(kLongestName);
  details.AgeText = NextField(files).substr(0, 2);
  files.Close(1);
}

void WriteNameFile(Program& program, const std::string& drive) {
  FileChannels& files = program.machine.files();
  const GreetingDetails& details = program.ui.Details;
  files.OpenOutput(1, drive + kNameFile);
  files.WriteDelimited(1, {Quotable(details.RecipientName), Quotable(details.AgeText)});
  files.Close(1);
}

void DeriveAgeDigits(GreetingDetails& details) {
  const std::string& age = details.AgeText;
  details.AgeTens = 0;
  details.AgeUnits = age.empty() ? 0 : DigitValue(age.back());
  if (age.size() == 2) details.AgeTens = DigitValue(age.front());
  // An age of two characters ending in a non-digit has its digit in front: "7 " gives tens 7 and
  // units 0 above, then becomes tens 0 and units 7. "42" stays 4 and 2.
  if (!age.empty() && (age.back() < '0' || age.back() > '9')) {
    details.AgeUnits = details.AgeTens;
    details.AgeTens = 0;
  }
}

}  // namespace jubilora
