#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/machine.h"
#include "machine/time_types.h"

namespace jubilora {

// How long the field's underline cursor stays in one phase of its blink.
constexpr Microseconds kBlinkPhase{200'000};

// The keys a field takes: capitals, digits, printable characters, or every key.
enum class FieldClass { kCapitals, kDigits, kPrintable, kEveryKey };

// The masked single-line field editor's settings and result.
struct FieldEditor {
  explicit FieldEditor(Machine& m) : machine(m) {}
  FieldEditor(const FieldEditor&) = delete;
  FieldEditor& operator=(const FieldEditor&) = delete;

  Machine& machine;
  std::int16_t FieldMaxLength = 0;
  jubilora::FieldClass FieldClass = FieldClass::kEveryKey;
  std::string FieldText;
  // What the blinking cursor shows next: 95 ("_") or 32 (space).
  int FieldCursorCode = 95;
};

// Reads keys without waiting until none is waiting, and discards them.
void KeyFlush(Machine& machine);

// The field editor: starts at the text cursor, takes FieldMaxLength and FieldClass, and leaves
// the typed text in FieldText.
void FieldInput(FieldEditor& editor);

// FieldInput at (row, column) with the given length and class; returns the typed text.
std::string ReadField(FieldEditor& editor, int row, int column, int max_length,
                      FieldClass field_class);

// The text the field editor takes when `typed` is typed into it key by key, or nullopt when it
// would refuse a key of it (not of the class, or one more than the field holds).
std::optional<std::string> TypedFieldText(std::string_view typed, int max_length,
                                          FieldClass field_class);

}  // namespace jubilora
