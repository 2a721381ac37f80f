/*
 * Places the notes of a music string end to end on the virtual clock, handing the audible ones to
 * the host as tones and waiting by spending the machine's time.
 */
#include "machine/music.h"

#include <algorithm>

#include "machine/machine.h"

namespace jubilora {

void MusicService::Play(std::string_view music) {
  // A string is read once on a copy of the state, so that an illegal one changes nothing.
  MusicState trial = state_;
  for (MusicStringReader check(music, trial); check.Next();) {
  }
  MusicStringReader reader(music, state_);
  while (const std::optional<MusicNote> note = reader.Next()) Queue(*note);
}

void MusicService::Beep() {
  // Queue waits for earlier notes only in foreground mode, so the beep does it here for both
  // modes.
  WaitUntil(queue_.LastEnd());
  Queue(MusicNote{.frequency_hz = kBeepFrequency, .length = kBeepLength, .sounding = kBeepLength});
  WaitUntil(queue_.LastEnd());
}

std::size_t MusicService::QueuedNotes() {
  queue_.Release(machine_.clock().Now());
  return queue_.Count();
}

void MusicService::WaitUntil(Microseconds t) {
  const Microseconds now = machine_.clock().Now();
  if (t > now) machine_.Spend(t - now);
}

void MusicService::Queue(const MusicNote& note) {
  if (state_.mode == PlayMode::kForeground) WaitUntil(queue_.LastEnd());
  queue_.Release(machine_.clock().Now());
  while (queue_.Full()) {
    // Passing time alone frees no place; the Release after it does.
    WaitUntil(queue_.FirstEnd());
    queue_.Release(machine_.clock().Now());
  }
  // After a silence the last end lies in the past, so the note starts now; otherwise it starts
  // where its predecessor ends.
  const Microseconds start = std::max(machine_.clock().Now(), queue_.LastEnd());
  queue_.Push(start + note.length);
  if (note.frequency_hz > 0 && note.sounding > Microseconds::zero()) {
    machine_.host().QueueTone(
        Tone{.start = start, .end = start + note.sounding, .frequency_hz = note.frequency_hz});
  }
}

}  // namespace jubilora
