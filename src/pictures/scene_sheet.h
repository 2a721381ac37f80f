#pragma once

#include <string_view>

#include "pictures/pictures.h"
#include "pictures/position_sets.h"

namespace jubilora {

// Loads the named sheet and sets sprites 1 to n to the first n positions of `positions` (as
// many as it holds). The other table entries keep what they held.
void LoadSceneSheet(Pictures& pictures, std::string_view file_name, PositionSet positions, int n);

}  // namespace jubilora
