#include "print/print_menus.h"

#include <string>

#include "ui/field_input.h"

namespace jubilora {

int ReadMenuDigit(Program& program, int row, int column) {
  const std::string answer = ReadField(program, row, column, 1, "9");
  return answer.empty() ? 0 : answer[0] - '0';
}

int AskOption(Program& program, int row, int column) {
  program.machine.screen().PrintAt(row, column, "Option:  ");
  return ReadMenuDigit(program, row, column + 8);
}

}  // namespace jubilora
