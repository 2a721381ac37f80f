/*
 * Hands keys back in the order pushed; Push refuses empty keys, so an empty Pop means none
 * waiting.
 */
#include "platform/keyboard.h"

namespace jubilora {

bool KeyBuffer::Push(const Key& key) {
  if (key.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

Key KeyBuffer::Pop() {
  if (keys_.empty()) return {};
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace jubilora
