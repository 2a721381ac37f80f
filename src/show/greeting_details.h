#pragma once

#include <cstddef>
#include <string>

namespace jubilora {

// The longest name the banner holds.
inline constexpr std::size_t kLongestName = 10;
// The age is typed as at most two digits.
inline constexpr std::size_t kLongestAge = 2;

// The recipient's details, set once per run and then only read.
struct GreetingDetails {
  std::string RecipientName;  // 0-10 characters
  std::string AgeText;        // 0-2 characters
  int AgeTens = 0;
  int AgeUnits = 0;
};

// AgeTens and AgeUnits from AgeText.
void DeriveAgeDigits(GreetingDetails& details);

}  // namespace jubilora
