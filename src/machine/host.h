#pragma once

#include <optional>
#include <string_view>

#include "machine/time_types.h"

namespace jubilora {

class FolderStore;
class Machine;

// A tone the music service has scheduled on the virtual clock: the speaker sounds at
// `frequency_hz` from `start` until `end`.
struct Tone {
  Microseconds start{};
  Microseconds end{};
  int frequency_hz = 0;
};

// The one interface between the machine and the computer it runs on. The machine calls it
// whenever time passes or input is needed; the host shows the screen, plays the tones, and
// puts keys into the machine's keyboard buffer.
class Host {
 public:
  virtual ~Host() = default;

  // Called once, when the machine is built.
  virtual void Attach(Machine& machine) = 0;

  // Lets virtual time run to `until` (the machine is busy: a pause, a measurement, a wait for
  // the music). The sdl host sleeps in step with wall time and keeps the window alive; the
  // headless host runs free.
  virtual void RunUntil(Microseconds until) = 0;

  // Gathers input that has arrived, without waiting.
  virtual void PollInput() = 0;

  // Waits until a key is in the machine's keyboard buffer, or until virtual time `until` when
  // one is given; virtual time moves on while it waits.
  virtual void WaitForKey(std::optional<Microseconds> until) = 0;

  // The folders that stand for the machine's diskettes, as this computer keeps them.
  virtual FolderStore& Folders() = 0;

  // The music service has scheduled a tone.
  virtual void QueueTone(const Tone& tone) = 0;

  // A short word of what has just happened outside the program's screens (a printout kept, a
  // greeting disk made); a window shows it in its title for a while.
  virtual void ShowStatus(std::string_view /*status*/) {}

  // The program is ending, its last picture still on the screen; the host may write what it
  // recorded.
  virtual void Shutdown() {}
};

}  // namespace jubilora
