#pragma once

#include <memory>

#include "platform/host/host.h"

namespace jubilora {

struct SdlHostOptions {
  int scale = 3;  // the window's first size, in multiples of 320 x 240
  bool fullscreen = false;
  bool mute = false;
  int volume_percent = 100;
};

// The real window, the real audio device and the real keyboard.
std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& options);

}  // namespace jubilora
