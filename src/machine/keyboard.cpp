/*
 * Hands keys on in arrival order; Push refuses an empty Key, so Pop returning one means nothing
 * waits.
 */
#include "machine/keyboard.h"

namespace jubilora {

bool KeyBuffer::Push(Key key) {
  if (!key || keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

Key KeyBuffer::Pop() {
  if (keys_.empty()) return {};
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace jubilora
