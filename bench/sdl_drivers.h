#pragma once

#include <cstdlib>

namespace jubilora::bench {

// The real window when there is a display to show it on, else SDL's window-less video driver;
// the sound goes to SDL's silent device unless SDL_AUDIODRIVER names another. Programs started
// from the benchmark inherit the choice.
inline void ChooseSdlDrivers() {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace jubilora::bench
