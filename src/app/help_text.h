#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jubilora {

// --help names each option in its first columns and says what it does in the rest.
inline constexpr std::size_t kHelpColumn = 25;
inline constexpr std::size_t kHelpWidth = 96 - kHelpColumn;

// `text` broken into lines of at most `width` characters at its spaces; a '\n' in it starts a new
// line. Every line but the first begins with `indent` spaces, so the text can follow a heading
// on its first line. A word longer than the width stands alone on its line.
std::string WrapText(std::string_view text, std::size_t width, std::size_t indent);

}  // namespace jubilora
