#pragma once

#include <string>
#include <string_view>

namespace jubilora {

// What the PC's keyboard types for text (UTF-8): each printable ASCII character as it is, and
// a letter with an accent or other mark (é, ë, ñ, å, ç, ł ...) as its plain capital, so that a
// name such as Zoë is typed as ZOE. The keyboard cannot type anything else; `dropped` tells
// whether the text held any of it.
struct PcTypedText {
  std::string characters;
  bool dropped = false;
};
PcTypedText PcTypedTextOf(std::string_view utf8_text);

}  // namespace jubilora
