#include "ui/field_input.h"

#include <string>

namespace jubilora {
namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kUnderline = 95;
constexpr int kLastUsableColumn = 38;

// Whether the field's class takes the character code.
bool ClassAccepts(std::string_view field_class, int code) {
  if (field_class == "A") return code >= 'A' && code <= 'Z';
  if (field_class == "9") return code >= '0' && code <= '9';
  if (field_class == "X") return code >= 32 && code <= 126;
  return true;
}

// Letters are taken as capitals, as the keyboard's shift would give them.
int AsCapital(int code) {
  return code >= 'a' && code <= 'z' ? code - 32 : code;
}

// Prints the cursor character where the next character will go, leaving the text cursor there.
void BlinkStep(Program& program) {
  Screen& screen = program.machine.screen();
  UiState& ui = program.ui;
  const int row = screen.CursorRow();
  const int column = screen.CursorColumn();
  screen.PrintText(std::string(1, static_cast<char>(ui.FieldCursorCode)), false);
  screen.SetCursor(row, column);
  ui.FieldCursorCode = 127 - ui.FieldCursorCode;
}

}  // namespace

void KeyFlush(Program& program) {
  while (program.machine.PollKey()) {
  }
}

void FieldInput(Program& program) {
  Machine& machine = program.machine;
  Screen& screen = machine.screen();
  UiState& ui = program.ui;

  KeyFlush(program);
  ui.FieldText.clear();
  ui.FieldCursorCode = kUnderline;

  for (;;) {
    BlinkStep(program);
    const Key key = machine.WaitKeyUntil(machine.clock().Now() + kBlinkPhase);
    if (!key) continue;
    int code = static_cast<unsigned char>(key.Character());

    if (code == kBackspace) {
      if (ui.FieldText.empty()) continue;
      ui.FieldText.pop_back();
      const int row = screen.CursorRow();
      const int column = screen.CursorColumn() - 1;
      screen.SetCursor(row, column);
      screen.PrintText("  ", false);
      screen.SetCursor(row, column);
      continue;
    }
    if (code == kEnter) {
      screen.PrintText(" ", false);
      return;
    }
    // The length test comes first: a full field beeps even for keys its class would refuse.
    if (screen.CursorColumn() > kLastUsableColumn ||
        static_cast<int>(ui.FieldText.size()) + 1 > ui.FieldMaxLength) {
      machine.Beep();
      continue;
    }
    if (key.IsCharacter()) code = AsCapital(code);
    if (!ClassAccepts(ui.FieldClass, code)) continue;

    const std::string typed(1, static_cast<char>(code));
    screen.PrintText(typed, false);
    ui.FieldText += typed;
    if (ui.FieldText.size() == 1 && ui.FieldMaxLength == 1) return;
  }
}

std::optional<std::string> TypedFieldText(std::string_view typed, int max_length,
                                          std::string_view field_class) {
  if (typed.size() > static_cast<std::size_t>(max_length)) return std::nullopt;
  std::string text;
  for (const char c : typed) {
    const int code = AsCapital(static_cast<unsigned char>(c));
    if (!ClassAccepts(field_class, code)) return std::nullopt;
    text += static_cast<char>(code);
  }
  return text;
}

std::string ReadField(Program& program, int row, int column, int max_length,
                      std::string_view field_class) {
  program.machine.screen().SetCursor(row, column);
  program.ui.FieldMaxLength = static_cast<std::int16_t>(max_length);
  program.ui.FieldClass = field_class;
  FieldInput(program);
  return program.ui.FieldText;
}

}  // namespace jubilora
