/*
 * Draws menu screens and reads their one-digit answers; AskOption puts its prompt before the field
 * that ReadMenuDigit reads.
 */
#include "print/print_menus.h"

#include <string>

#include "ui/field_input.h"

namespace jubilora {

void ShowMenu(PrintContext& print, std::span<const MenuLine> lines) {
  Screen& screen = print.show.machine.screen();
  screen.ClearScreen();
  for (const MenuLine& line : lines) screen.PrintAt(line.row, line.column, line.text, true);
}

int ReadMenuDigit(PrintContext& print, int row, int column) {
  const std::string answer = ReadField(print.editor, row, column, 1, FieldClass::kDigits);
  // Empty must be tested before answer[0] is used; '7' gives 7, and an empty field gives the same
  // 0 as a typed 0.
  return answer.empty() ? 0 : answer[0] - '0';
}

int AskOption(PrintContext& print, int row, int column) {
  print.show.machine.screen().PrintAt(row, column, "Option:  ");
  return ReadMenuDigit(print, row, column + 8);
}

}  // namespace jubilora
