#pragma once

#include "show/greeting_details.h"
#include "show/show_context.h"
#include "ui/field_input.h"

namespace jubilora {

// The fields of the greeting details form: the name in capitals, the age in digits.
struct DetailsField {
  int max_length;
  FieldClass field_class;
};
inline constexpr DetailsField kNameField{static_cast<int>(kLongestName), FieldClass::kCapitals};
inline constexpr DetailsField kAgeField{static_cast<int>(kLongestAge), FieldClass::kDigits};

// The details form inside the show frame: asks for the recipient's name and age.
void AskDetails(ShowContext& show, FieldEditor& editor, GreetingDetails& details);

}  // namespace jubilora
