/*
 * Draws the details form in the show frame, then reads the name and the age into details. AgeTens
 * and AgeUnits stay as they were until DeriveAgeDigits runs.
 */
#include "ui/details_form.h"

#include "show/scenes.h"
#include "show/script_steps.h"

namespace jubilora {
namespace {

constexpr int kDetailsForm = 5;

}  // namespace

void AskDetails(ShowContext& show, FieldEditor& editor, GreetingDetails& details) {
  PrepareShowFrame(show);
  Draw(show, kDetailsForm);

  details.RecipientName = ReadField(editor, 7, 9, kNameField.max_length, kNameField.field_class);
  details.AgeText = ReadField(editor, 9, 9, kAgeField.max_length, kAgeField.field_class);
}

}  // namespace jubilora
