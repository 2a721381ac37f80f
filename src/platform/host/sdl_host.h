#pragma once

#include <cstdint>
#include <filesystem>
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
class SdlHost : public Host {
 public:
  // A screenshot of the last picture when the program ends.
  virtual void SetFinalScreenshot(std::filesystem::path path) = 0;
  // How many pictures the window has shown so far.
  virtual std::uint64_t FramesPresented() const = 0;
};

// Opens the window; nullptr, after saying why on standard error, when there is none to open.
std::unique_ptr<SdlHost> MakeSdlHost(const SdlHostOptions& options);

}  // namespace jubilora
