/*
 * Wraps text greedily in one pass, word by word, keeping the current line's length without its
 * indent. Runs of spaces give empty words and so shrink to a single space.
 */
#include "app/help_text.h"

namespace jubilora {

std::string WrapText(std::string_view text, std::size_t width, std::size_t indent) {
  const std::string new_line = "\n" + std::string(indent, ' ');
  std::string wrapped;
  std::size_t line_length = 0;
  bool line_empty = true;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = text.find_first_of(" \n", at);
    const std::string_view word = text.substr(at, end == std::string_view::npos ? end : end - at);
    if (!word.empty()) {
      // The 1 is the joining space: after "hello", "world" needs 11 columns, so it breaks at width
      // 10 and stays at 11.
      if (!line_empty && line_length + 1 + word.size() > width) {
        wrapped += new_line;
        line_length = 0;
        line_empty = true;
      }
      if (!line_empty) {
        wrapped += ' ';
        ++line_length;
      }
      wrapped += word;
      line_length += word.size();
      line_empty = false;
    }
    if (end == std::string_view::npos) break;
    if (text[end] == '\n') {
      wrapped += new_line;
      line_length = 0;
      line_empty = true;
    }
    at = end + 1;
  }
  return wrapped;
}

}  // namespace jubilora
