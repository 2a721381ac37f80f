/*
 * Opens the window, chooses what draws into it and hands it each picture. Open makes the window,
 * then tries the GPU presenter or takes the surface presenter, according to the renderer asked for
 * and whether there may be a graphics card. Present renders the screen into one buffer that is
 * reused for each picture and passes it on. LetterboxFor works out the centred area between the
 * black bars.
 */
#include "hosts/sdl/sdl_window.h"

#include <iostream>

#include "hosts/sdl/sdl_gpu_presenter.h"
#include "hosts/sdl/sdl_graphics_card.h"
#include "hosts/sdl/sdl_surface_presenter.h"

namespace jubilora {
namespace {

// The monitor's shape: 320 x 200 pixels fill a 4:3 tube.
constexpr int kShownWidth = 320;
constexpr int kShownHeight = 240;

SdlWindowPtr CreateWindow(int scale, bool fullscreen) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SdlWindowPtr window(SDL_CreateWindow("Jubilora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       scale * kShownWidth, scale * kShownHeight, flags));
  if (!window) {
    std::cerr << "jubilora: no window: " << SDL_GetError() << "\n";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), kShownWidth, kShownHeight);
  return window;
}

}  // namespace

// The two shapes are compared by cross-multiplying, so no fraction is lost. For 1920 x 1080,
// 460800 exceeds 345600: the width becomes 1440 and x 240, which leaves bars left and right.
SDL_Rect LetterboxFor(int output_width, int output_height) {
  SDL_Rect area{0, 0, output_width, output_height};
  if (output_width * kShownHeight > output_height * kShownWidth) {
    area.w = output_height * kShownWidth / kShownHeight;
    area.x = (output_width - area.w) / 2;
  } else {
    area.h = output_width * kShownHeight / kShownWidth;
    area.y = (output_height - area.h) / 2;
  }
  return area;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(int scale, bool fullscreen, SdlRenderer renderer) {
  SdlWindowPtr window = CreateWindow(scale, fullscreen);
  if (!window) return nullptr;
  std::unique_ptr<SdlPresenter> presenter;
  // When the GPU is asked for outright there is no fallback: without its presenter, Open returns
  // nothing.
  if (renderer == SdlRenderer::kGpu) {
    presenter = SdlGpuPresenter::Make(window.get(), false);
    if (!presenter) return nullptr;
  } else if (renderer == SdlRenderer::kAuto && MayHaveGraphicsCard(window.get())) {
    presenter = SdlGpuPresenter::Make(window.get(), true);
    if (!presenter) {
      // OpenGL has made the window its own: the window's own pixels need a fresh one.
      window.reset();
      window = CreateWindow(scale, fullscreen);
      if (!window) return nullptr;
    }
  }
  if (!presenter) presenter = std::make_unique<SdlSurfacePresenter>(window.get());
  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<SdlWindow> made(new SdlWindow(std::move(window)));
  made->presenter_ = std::move(presenter);
  return made;
}

void SdlWindow::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_.get(), title_.c_str());
}

void SdlWindow::ToggleFullscreen() {
  // SDL's desktop flag includes the plain fullscreen bit, so either kind counts as fullscreen and
  // goes back to a window.
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Present(const Screen& screen, bool whole) {
  screen.Render(*pixels_);
  presenter_->Present(*pixels_, whole);
}

}  // namespace jubilora
