#pragma once

#include "core/program.h"

namespace jubilora {

// One digit typed into a field of one character at (row, column); an empty answer is 0.
int ReadMenuDigit(Program& program, int row, int column);

// "Option:  " at (row, column), then the digit typed two cells after the prompt's colon.
int AskOption(Program& program, int row, int column);

}  // namespace jubilora
