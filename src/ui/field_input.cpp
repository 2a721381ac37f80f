/*
 * Edits one line of text in place on the screen, filtering keys by class and length. ReadField
 * places the text cursor and stores the settings in the shared FieldEditor; FieldInput then
 * alternates a blink step with a timed key wait until the field is finished, and leaves the result
 * in the editor. TypedFieldText puts ready-made text through the same letter folding and class
 * test, without a screen.
 */
#include "ui/field_input.h"

#include <string>

namespace jubilora {
namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kUnderline = 95;
constexpr int kLastUsableColumn = 38;

// Whether the field's class takes the character code.
bool ClassAccepts(FieldClass field_class, int code) {
  switch (field_class) {
    case FieldClass::kCapitals:
      return code >= 'A' && code <= 'Z';
    case FieldClass::kDigits:
      return code >= '0' && code <= '9';
    case FieldClass::kPrintable:
      return code >= 32 && code <= 126;
    case FieldClass::kEveryKey:
      break;
  }
  return true;
}

// Letters are taken as capitals, as the keyboard's shift would give them.
int AsCapital(int code) {
  return code >= 'a' && code <= 'z' ? code - 32 : code;
}

// Prints the cursor character where the next character will go, leaving the text cursor there.
void BlinkStep(FieldEditor& editor) {
  Screen& screen = editor.machine.screen();
  const int row = screen.CursorRow();
  const int column = screen.CursorColumn();
  screen.PrintText(std::string(1, static_cast<char>(editor.FieldCursorCode)), false);
  screen.SetCursor(row, column);
  // 127 is 95 + 32, so the subtraction swaps underline and space: 127 - 95 = 32, then 127 - 32 =
  // 95.
  editor.FieldCursorCode = 127 - editor.FieldCursorCode;
}

}  // namespace

void KeyFlush(Machine& machine) {
  while (machine.PollKey()) {
  }
}

void FieldInput(FieldEditor& editor) {
  Machine& machine = editor.machine;
  Screen& screen = machine.screen();

  // Keys pressed before the field opened would otherwise be taken as its first characters.
  KeyFlush(machine);
  editor.FieldText.clear();
  editor.FieldCursorCode = kUnderline;

  for (;;) {
    BlinkStep(editor);
    const Key key = machine.WaitKeyUntil(machine.clock().Now() + kBlinkPhase);
    // No key came within this phase: going round again draws the other cursor character.
    if (!key) continue;
    int code = static_cast<unsigned char>(key.Character());

    if (code == kBackspace) {
      if (editor.FieldText.empty()) continue;
      editor.FieldText.pop_back();
      // The text cursor stands on the blinking cell, one past the last character. Two spaces from
      // one column back wipe both: with the cursor at 12, columns 11 and 12 are blanked and typing
      // resumes at 11.
      const int row = screen.CursorRow();
      const int column = screen.CursorColumn() - 1;
      screen.SetCursor(row, column);
      screen.PrintText("  ", false);
      screen.SetCursor(row, column);
      continue;
    }
    if (code == kEnter) {
      // The underline may be showing at this moment; the space wipes it.
      screen.PrintText(" ", false);
      return;
    }
    // The length test comes first: a full field beeps even for keys its class would refuse.
    if (screen.CursorColumn() > kLastUsableColumn ||
        static_cast<int>(editor.FieldText.size()) + 1 > editor.FieldMaxLength) {
      machine.Beep();
      continue;
    }
    if (key.IsCharacter()) code = AsCapital(code);
    if (!ClassAccepts(editor.FieldClass, code)) continue;

    const std::string typed(1, static_cast<char>(code));
    screen.PrintText(typed, false);
    editor.FieldText += typed;
    // A one-character field ends by itself; a longer one waits for Enter even when full.
    if (editor.FieldText.size() == 1 && editor.FieldMaxLength == 1) return;
  }
}

std::optional<std::string> TypedFieldText(std::string_view typed, int max_length,
                                          FieldClass field_class) {
  if (typed.size() > static_cast<std::size_t>(max_length)) return std::nullopt;
  std::string text;
  for (const char c : typed) {
    const int code = AsCapital(static_cast<unsigned char>(c));
    if (!ClassAccepts(field_class, code)) return std::nullopt;
    text += static_cast<char>(code);
  }
  return text;
}

std::string ReadField(FieldEditor& editor, int row, int column, int max_length,
                      FieldClass field_class) {
  editor.machine.screen().SetCursor(row, column);
  editor.FieldMaxLength = static_cast<std::int16_t>(max_length);
  editor.FieldClass = field_class;
  FieldInput(editor);
  return editor.FieldText;
}

}  // namespace jubilora
