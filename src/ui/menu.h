#pragma once

#include <string_view>

#include "core/program.h"
#include "ui/name_file.h"

namespace jubilora {

// The fields of the greeting details form: the name in capitals, the age in digits.
struct DetailsField {
  int max_length;
  std::string_view field_class;
};
inline constexpr DetailsField kNameField{static_cast<int>(kLongestName), "A"};
inline constexpr DetailsField kAgeField{2, "9"};

// Reads the greeting details from NAME.DAT or asks for them, and letters the name banner.
void EnterGreetingDetails(Program& program);

// The main menu; returns with the show frame drawn when the greeting is to be played.
void MainMenu(Program& program);

}  // namespace jubilora
