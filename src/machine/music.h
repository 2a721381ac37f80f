#pragma once

#include <string_view>

#include "machine/music_notation.h"
#include "machine/note_queue.h"
#include "machine/time_types.h"

namespace jubilora {

class Machine;

// The music and beep services: music strings become tones on the virtual clock, played in the
// foreground or the background through the host.
//
// Background mode: a string's notes are queued one after another and Play returns at once; it
// waits only while the queue is full, until the first note has ended. Foreground mode: each
// note is queued only when every note before it has ended, so Play returns when its last note
// has begun. The state a string leaves (mode, tempo, length, octave, articulation) is where the
// next string starts.
class MusicService {
 public:
  static constexpr int kBeepFrequency = 800;
  static constexpr Microseconds kBeepLength = kMicrosecondsPerSecond / 4;

  explicit MusicService(Machine& machine) : machine_(machine) {}

  // A string the notation does not allow raises "Illegal function call" before any of its
  // notes sounds, and leaves the music state as it was.
  void Play(std::string_view music);

  // An 800 Hz tone of a quarter of a second. It waits for the music before it, like a
  // foreground note, and the program waits while it sounds.
  void Beep();

  const MusicState& State() const { return state_; }
  // The notes that have not ended yet.
  std::size_t QueuedNotes();

 private:
  void Queue(const MusicNote& note);
  void WaitUntil(Microseconds t);

  Machine& machine_;
  MusicState state_;
  NoteQueue queue_;
};

}  // namespace jubilora
