/*
 * Keeps note end times in a ring, oldest at first_, so releasing stops at the first end still
 * ahead.
 */
#include "machine/note_queue.h"

namespace jubilora {

void NoteQueue::Release(Microseconds now) {
  while (count_ > 0 && ends_[first_] <= now) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
}

void NoteQueue::Push(Microseconds end) {
  ends_[(first_ + count_) % kCapacity] = end;
  ++count_;
  last_end_ = end;
}

}  // namespace jubilora
