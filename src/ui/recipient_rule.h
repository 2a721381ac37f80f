#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "show/greeting_details.h"

namespace jubilora {

// Why a name or an age given outside the details form is refused; what() says the rule.
class RecipientRefused : public std::runtime_error {
 public:
  enum class Field { kName, kAge };
  RecipientRefused(Field field, std::string_view typed, const std::string& rule)
      : std::runtime_error(rule), field_(field), typed_(typed) {}
  Field field() const { return field_; }
  const std::string& typed() const { return typed_; }

 private:
  Field field_;
  std::string typed_;
};

// The recipient of a greeting made without the details form (a video, a greeting page, a page
// in the browser): the name and age as the details form's fields take them when they are typed
// there key by key (letters as capitals, Zoë as ZOE), and neither of them empty, since a
// greeting needs both. Raises RecipientRefused otherwise.
GreetingDetails RecipientOf(std::string_view name, std::string_view age);

// The rules in words, for messages and help.
inline constexpr const char* kNameRule = "letters only, at least one and at most ten";
inline constexpr const char* kAgeRule = "digits only, one or two";

}  // namespace jubilora
