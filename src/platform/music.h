#pragma once

#include <string_view>

namespace jubilora {

class Machine;

// The music and beep services: music strings become tones on the virtual clock, played in the
// foreground or the background through the host.
class MusicService {
 public:
  explicit MusicService(Machine& machine) : machine_(machine) {}

  void Play(std::string_view music);
  void Beep();

 private:
  Machine& machine_;
};

}  // namespace jubilora
