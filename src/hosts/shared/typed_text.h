#pragma once

#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace jubilora {

// The PC keys for typed text (UTF-8), as the window's text input and a key script's "type"
// deliver it: one key per printable ASCII character, and a letter with an accent or other mark
// (é, ë, ñ, å, ç, ł ...) as its plain capital, so that a name such as Zoë is typed as ZOE.
// Anything else is dropped, as the PC's keyboard could not type it.
std::vector<Key> PcKeysForText(std::string_view utf8_text);

}  // namespace jubilora
