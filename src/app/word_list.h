#pragma once

#include <span>
#include <string>
#include <string_view>

namespace jubilora {

// "a", "a or b", "a, b or c": how --help and the command line's errors name a list.
inline std::string WordList(std::span<const std::string> words, std::string_view last_joint) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 == words.size() ? " " + std::string(last_joint) + " " : ", ";
    list += words[i];
  }
  return list;
}

inline std::string OneOf(std::span<const std::string> words) {
  return WordList(words, "or");
}

}  // namespace jubilora
