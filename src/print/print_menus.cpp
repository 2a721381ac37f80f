#include "print/print_menus.h"

#include <string>

#include "ui/field_input.h"

namespace jubilora {

void ShowMenu(Program& program, std::span<const MenuLine> lines) {
  Screen& screen = program.machine.screen();
  screen.ClearScreen();
  for (const MenuLine& line : lines) screen.PrintAt(line.row, line.column, line.text, true);
}

int ReadMenuDigit(Program& program, int row, int column) {
  const std::string answer = ReadField(program, row, column, 1, "9");
  return answer.empty() ? 0 : answer[0] - '0';
}

int AskOption(Program& program, int row, int column) {
  program.machine.screen().PrintAt(row, column, "Option:  ");
  return ReadMenuDigit(program, row, column + 8);
}

}  // namespace jubilora
