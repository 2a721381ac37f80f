#pragma once

#include <string>

#include "machine/files.h"
#include "show/greeting_details.h"

namespace jubilora {

// The greeting details file on a greeting disk: one line with the quoted name and age, then the
// end-of-file mark.
inline constexpr const char* kNameFile = "NAME.DAT";

// Reads RecipientName and AgeText from NAME.DAT on the current drive. A file the program did
// not make never stops the program: a missing field is empty and a name too long for the banner
// is cut.
void ReadNameFile(FileChannels& files, GreetingDetails& details);

// Writes NAME.DAT with RecipientName and AgeText on the given drive ("A:" or "B:").
void WriteNameFile(FileChannels& files, const GreetingDetails& details, const std::string& drive);

}  // namespace jubilora
