#pragma once

#include <cstdint>
#include <string>

namespace jubilora {

// The recipient's details, set once per run and then only read.
struct GreetingDetails {
  std::string RecipientName;  // 0-10 characters
  std::string AgeText;        // 0-2 characters
  int AgeTens = 0;
  int AgeUnits = 0;
};

// The menus' shared state: the field editor's settings and result, and the greeting details.
struct UiState {
  std::int16_t FieldMaxLength = 0;
  std::string FieldClass;
  std::string FieldText;
  // What the blinking cursor shows next: 95 ("_") or 32 (space).
  int FieldCursorCode = 95;

  GreetingDetails Details;
  int MenuChoice = 0;
};

}  // namespace jubilora
