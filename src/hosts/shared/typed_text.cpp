/*
 * Turns typed UTF-8 text into keys, one for each character PcTypedTextOf yields, in the same
 * order.
 */
#include "hosts/shared/typed_text.h"

#include "machine/typed_letters.h"

namespace jubilora {

std::vector<Key> PcKeysForText(std::string_view utf8_text) {
  std::vector<Key> result;
  for (const char c : PcTypedTextOf(utf8_text).characters) result.push_back(keys::Character(c));
  return result;
}

}  // namespace jubilora
