/*
 * Splits the typed age into its tens and units digits.
 */
#include "show/greeting_details.h"

namespace jubilora {
namespace {

int DigitValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

void DeriveAgeDigits(GreetingDetails& details) {
  const std::string& age = details.AgeText;
  details.AgeTens = 0;
  details.AgeUnits = age.empty() ? 0 : DigitValue(age.back());
  if (age.size() == 2) details.AgeTens = DigitValue(age.front());
  // For "7 " the blank counts as 0, giving tens 7 and units 0, so the 7 is moved to the units.
  if (!age.empty() && (age.back() < '0' || age.back() > '9')) {
    details.AgeUnits = details.AgeTens;
    details.AgeTens = 0;
  }
}

}  // namespace jubilora
