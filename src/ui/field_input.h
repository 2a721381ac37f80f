#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"
#include "platform/time_types.h"

namespace jubilora {

// How long the field's underline cursor stays in one phase of its blink.
constexpr Microseconds kBlinkPhase{200'000};

// Reads keys without waiting until none is waiting, and discards them.
void KeyFlush(Program& program);

// The masked single-line field editor: starts at the text cursor, takes FieldMaxLength and
// FieldClass ("A" capitals, "9" digits, "X" printable, anything else: every key), and leaves the
// typed text in FieldText.
void FieldInput(Program& program);

// FieldInput at (row, column) with the given length and class; returns the typed text.
std::string ReadField(Program& program, int row, int column, int max_length,
                      std::string_view field_class);

// The text the field editor takes when `typed` is typed into it key by key, or nullopt when it
// would refuse a key of it (not of the class, or one more than the field holds).
std::optional<std::string> TypedFieldText(std::string_view typed, int max_length,
                                          std::string_view field_class);

}  // namespace jubilora
