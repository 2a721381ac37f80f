#pragma once

#include <array>
#include <cstddef>

#include "machine/time_types.h"

namespace jubilora {

// The music service's queue of notes. A note (a pause too) is in the queue from the moment it is
// queued until its end, sounding part and silent rest included; at the virtual time its end
// comes it has left. Each note starts when the one before it ends, so the queue's notes end in
// the order they were queued.
class NoteQueue {
 public:
  static constexpr std::size_t kCapacity = 256;

  // Lets the notes that have ended by `now` leave.
  void Release(Microseconds now);

  std::size_t Count() const { return count_; }
  bool Full() const { return count_ == kCapacity; }
  // When the first note in the queue ends. The queue must not be empty.
  Microseconds FirstEnd() const { return ends_[first_]; }
  // When the last note ever queued ends (0 before the first one).
  Microseconds LastEnd() const { return last_end_; }

  // Adds a note ending at `end`. The queue must not be full.
  void Push(Microseconds end);

 private:
  std::array<Microseconds, kCapacity> ends_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  Microseconds last_end_{};
};

}  // namespace jubilora
