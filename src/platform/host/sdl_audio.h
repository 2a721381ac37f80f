#pragma once

#include "platform/host/host.h"

namespace jubilora {

// The sdl host's sound: plays the music service's tones on the real audio device as a clean
// square wave, kept in step with the virtual clock.
class SdlAudio {
 public:
  SdlAudio(bool mute, int volume_percent);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device (SDL's audio subsystem must be initialised); false when there is
  // none, and the program goes on silent.
  bool Open();
  void Queue(const Tone& tone);
  // Tells the audio where virtual time stands now; called as the host moves the clock on.
  void Sync(Microseconds virtual_now);

 private:
  bool mute_;
  int volume_percent_;
};

}  // namespace jubilora
