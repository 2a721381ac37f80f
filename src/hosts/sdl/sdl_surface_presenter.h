#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "hosts/sdl/sdl_pixel_grid.h"
#include "hosts/sdl/sdl_presenter.h"

namespace jubilora {

// Draws with the processor straight into the window's own pixels, and only the parts of the
// picture that changed: a blinking cursor costs a few rows, a still picture nothing. Where
// there is no graphics card this is far cheaper than any renderer, which would draw every
// pixel of the window for every picture.
class SdlSurfacePresenter final : public SdlPresenter {
 public:
  explicit SdlSurfacePresenter(SDL_Window* window);

  void Present(const Screen::Picture& picture, bool whole) override;

 private:
  // Draws the picture's `parts` into the window's pixels; false when the window has none.
  bool Draw(SDL_Surface* surface, const Screen::Picture& picture,
            const std::vector<PixelRect>& parts);

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's pixels last drawn into, and their size
  int width_ = 0;
  int height_ = 0;
  std::optional<PixelGrid> grid_;
  // The window's pixels as 0xRRGGBB when the window keeps them in another form.
  std::vector<std::uint32_t> converted_;
  std::unique_ptr<Screen::Picture> shown_ = std::make_unique<Screen::Picture>();
};

}  // namespace jubilora
