#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "hosts/sdl/sdl_handles.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_presenter.h"
#include "machine/screen.h"

namespace jubilora {

// The window that shows the screen (see SdlPresenter for the picture's shape and size).
class SdlWindow {
 public:
  // SDL's video must be initialised. Nothing, after saying why on standard error, when the
  // window cannot be made.
  static std::unique_ptr<SdlWindow> Open(int scale, bool fullscreen, SdlRenderer renderer);

  std::uint32_t Id() const { return SDL_GetWindowID(window_.get()); }
  void SetTitle(const std::string& title);
  void ToggleFullscreen();
  // Draws the screen as the monitor shows it and puts it in the window; `whole`: all of the
  // window needs drawing, not only what changed.
  void Present(const Screen& screen, bool whole);

 private:
  explicit SdlWindow(SdlWindowPtr window) : window_(std::move(window)) {}

  SdlWindowPtr window_;
  // Draws into the window, so it goes before it.
  std::unique_ptr<SdlPresenter> presenter_;
  std::string title_;
  std::unique_ptr<Screen::Picture> pixels_ = std::make_unique<Screen::Picture>();
};

}  // namespace jubilora
