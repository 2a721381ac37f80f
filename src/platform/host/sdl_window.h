#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/screen.h"

namespace jubilora {

// The window that shows the screen: 320 x 200 pixels at the monitor's 4:3 shape (each pixel
// 1.2 times taller than wide), as large as the window allows, with black bars where the window
// has another shape. Pixels are first enlarged by whole numbers, then smoothed only over the
// last fraction, so edges stay sharp at any size.
class SdlWindow {
 public:
  // SDL's video must be initialised. Nothing, after saying why on standard error, when the
  // window cannot be made.
  static std::unique_ptr<SdlWindow> Open(int scale, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  std::uint32_t Id() const { return SDL_GetWindowID(window_); }
  void SetTitle(const std::string& title);
  void ToggleFullscreen();
  // Draws the screen as the monitor shows it and puts it in the window.
  void Present(const Screen& screen);

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* picture);
  // Makes the enlarged picture fit an area of the given size; false when the renderer cannot
  // draw into a texture, and the picture is then stretched directly.
  bool PrepareEnlarged(int width, int height);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* picture_;
  SDL_Texture* enlarged_ = nullptr;
  int enlarged_width_ = 0;
  int enlarged_height_ = 0;
  std::string title_;
  std::unique_ptr<Screen::Picture> pixels_ = std::make_unique<Screen::Picture>();
};

// The largest area of the monitor's 4:3 shape that fits an output of the given size, centred.
SDL_Rect LetterboxFor(int output_width, int output_height);

}  // namespace jubilora
