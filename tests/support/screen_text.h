#pragma once

#include <string>

#include "machine/screen.h"

namespace jubilora::test {

// Reads text back from the screen's character cells: each cell whose pixels are exactly a
// character of the character set (colour 3 on 0) gives that character, any other cell '?'.
std::string ReadTextCells(const Screen& screen, int row, int column, int count);

}  // namespace jubilora::test
