/*
 * Holds a name and an age that come as ready text to the form fields' own limits, checking the
 * name first and stopping at the first refusal.
 */
#include "ui/recipient_rule.h"

#include <optional>

#include "machine/typed_letters.h"
#include "ui/details_form.h"

namespace jubilora {
namespace {

std::string FieldText(RecipientRefused::Field which, std::string_view typed, DetailsField field,
                      const char* rule) {
  const PcTypedText keys = PcTypedTextOf(typed);
  const std::optional<std::string> text =
      keys.dropped ? std::nullopt
                   : TypedFieldText(keys.characters, field.max_length, field.field_class);
  // TypedFieldText lets empty text through, so emptiness is tested here; a missing value also
  // covers keys dropped in the conversion.
  if (!text || text->empty()) throw RecipientRefused(which, typed, rule);
  return *text;
}

}  // namespace

GreetingDetails RecipientOf(std::string_view name, std::string_view age) {
  GreetingDetails details;
  details.RecipientName = FieldText(RecipientRefused::Field::kName, name, kNameField, kNameRule);
  details.AgeText = FieldText(RecipientRefused::Field::kAge, age, kAgeField, kAgeRule);
  DeriveAgeDigits(details);
  return details;
}

}  // namespace jubilora
