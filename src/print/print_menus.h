#pragma once

#include <span>

#include "print/print_context.h"

namespace jubilora {

// A line of a menu screen: its first cell and its text.
struct MenuLine {
  int row;
  int column;
  const char* text;
};

// Clears the screen and prints each line, each followed by a line end.
void ShowMenu(PrintContext& print, std::span<const MenuLine> lines);

// One digit typed into a field of one character at (row, column); an empty answer is 0.
int ReadMenuDigit(PrintContext& print, int row, int column);

// "Option:  " at (row, column), then the digit typed two cells after the prompt's colon.
int AskOption(PrintContext& print, int row, int column);

}  // namespace jubilora
