#pragma once

#include <string>

#include "core/program.h"

namespace jubilora {

// The greeting details file on a greeting disk: one line with the quoted name and age, then the
// end-of-file mark.
inline constexpr const char* kNameFile = "NAME.DAT";

// The longest name the banner holds.
constexpr std::size_t kLongestName = 10;

// Reads RecipientName and AgeText from NAME.DAT on the current drive. A file the program did
// not make never stops the program: a missing field is empty and a name too long for the banner
// is cut.
void ReadNameFile(Program& program);

// Writes NAME.DAT with RecipientName and AgeText on the given drive ("A:" or "B:").
void WriteNameFile(Program& program, const std::string& drive);

// AgeTens and AgeUnits from AgeText.
void DeriveAgeDigits(GreetingDetails& details);

}  // namespace jubilora
