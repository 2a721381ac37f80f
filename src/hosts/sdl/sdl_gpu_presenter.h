#pragma once

#include <SDL.h>

#include <memory>

#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_presenter.h"

namespace jubilora {

// Draws with SDL's renderer, on the graphics card where there is one: the pixels are first
// enlarged by whole numbers, then smoothed only over the last fraction, so edges stay sharp at
// any size. Every picture is drawn whole.
class SdlGpuPresenter final : public SdlPresenter {
 public:
  // Nothing, after saying why on standard error, when the window has no renderer; with
  // `hardware_only`, silently nothing as well when the renderer would draw with the processor
  // or fails.
  static std::unique_ptr<SdlGpuPresenter> Make(SDL_Window* window, bool hardware_only);

  void Present(const Screen::Picture& picture, bool whole) override;

 private:
  SdlGpuPresenter(SdlRendererPtr renderer, SdlTexturePtr picture);
  // Makes the enlarged picture fit an area of the given size; false when the renderer cannot
  // draw into a texture, and the picture is then stretched directly.
  bool PrepareEnlarged(int width, int height);

  SdlRendererPtr renderer_;
  SdlTexturePtr picture_;
  SdlTexturePtr enlarged_;
  int enlarged_width_ = 0;
  int enlarged_height_ = 0;
};

}  // namespace jubilora
