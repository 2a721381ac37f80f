#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "machine/host.h"

namespace jubilora {

// How the window is drawn: with SDL's renderer on the graphics card, straight into the window's
// own pixels by the processor, or (kAuto) the first where there is a graphics card.
enum class SdlRenderer { kAuto, kGpu, kSurface };

struct SdlHostOptions {
  int scale = 3;  // the window's first size, in multiples of 320 x 240
  bool fullscreen = false;
  bool mute = false;
  int volume_percent = 100;
  SdlRenderer renderer = SdlRenderer::kAuto;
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
