/*
 * Shows the emulated screen in an SDL window. Open creates the window, renderer and streaming
 * texture together or returns nothing, so the other methods can rely on all three. Each Present
 * renders the pixels, uploads them, enlarges them into a second texture where the renderer allows
 * it, and draws the result into the rectangle LetterboxFor computes.
 */
#include "platform/host/sdl_window.h"

#include <algorithm>
#include <iostream>

namespace jubilora {
namespace {

// The monitor's shape: 320 x 200 pixels fill a 4:3 tube.
constexpr int kShownWidth = 320;
constexpr int kShownHeight = 240;

// Division rounded up: 1000 over 320 gives 4. A size of 0 would give 0, so 1 is the minimum.
int WholeFactorAtLeast(int size, int source) {
  return std::max(1, (size + source - 1) / source);
}

}  // namespace

SDL_Rect LetterboxFor(int output_width, int output_height) {
  SDL_Rect area{0, 0, output_width, output_height};
  // Cross-multiplying compares the two shapes without fractions. For 1920 x 1080, 460800 exceeds
  // 345600, so the width becomes 1440 with bars of 240 at each side; 800 x 800 takes the other
  // branch, with height 600 and bars of 100.
  if (output_width * kShownHeight > output_height * kShownWidth) {
    area.w = output_height * kShownWidth / kShownHeight;
    area.x = (output_width - area.w) / 2;
  } else {
    area.h = output_width * kShownHeight / kShownWidth;
    area.y = (output_height - area.h) / 2;
  }
  return area;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(int scale, bool fullscreen) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Jubilora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        scale * kShownWidth, scale * kShownHeight, flags);
  if (window == nullptr) {
    std::cerr << "jubilora: no window: " << SDL_GetError() << "\n";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kShownWidth, kShownHeight);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* picture = renderer == nullptr ? nullptr
                                             : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                 SDL_TEXTUREACCESS_STREAMING,
                                                                 Screen::kWidth, Screen::kHeight);
  // Also true when the renderer failed, since no texture was tried then. Whatever was created is
  // destroyed here because no SdlWindow owns it yet.
  if (picture == nullptr) {
    std::cerr << "jubilora: no way to draw in the window: " << SDL_GetError() << "\n";
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Nearest sampling keeps pixel edges hard during the enlargement; smoothing belongs to the
  // second texture.
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, picture));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* picture)
    : window_(window), renderer_(renderer), picture_(picture) {}

// Textures go before the renderer they belong to, as destroying a renderer frees its textures as
// well.
SdlWindow::~SdlWindow() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::PrepareEnlarged(int width, int height) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return false;
  // An area of 960 x 720 needs factors 3 and 4, giving 960 x 800, which Present then shrinks to
  // fit. The renderer's size limits below take precedence over whole factors.
  int wanted_width = Screen::kWidth * WholeFactorAtLeast(width, Screen::kWidth);
  int wanted_height = Screen::kHeight * WholeFactorAtLeast(height, Screen::kHeight);
  if (info.max_texture_width > 0) wanted_width = std::min(wanted_width, info.max_texture_width);
  if (info.max_texture_height > 0) {
    wanted_height = std::min(wanted_height, info.max_texture_height);
  }
  // The texture is kept between frames and rebuilt only when the wanted size changes.
  if (enlarged_ != nullptr && wanted_width == enlarged_width_ &&
      wanted_height == enlarged_height_) {
    return true;
  }
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                wanted_width, wanted_height);
  // A failed creation leaves the pointer null, so the next frame tries again and the destructor
  // has nothing to free.
  if (enlarged_ == nullptr) return false;
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  enlarged_width_ = wanted_width;
  enlarged_height_ = wanted_height;
  return true;
}

void SdlWindow::Present(const Screen& screen) {
  screen.Render(*pixels_);
  // The row pitch is in bytes: 4 for each pixel.
  SDL_UpdateTexture(picture_, nullptr, pixels_->data(), Screen::kWidth * 4);

  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  const SDL_Rect area = LetterboxFor(output_width, output_height);

  SDL_Texture* shown = picture_;
  if (PrepareEnlarged(area.w, area.h)) {
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    // Drawing must return to the window here, or the clear and the final copy would land in the
    // texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = enlarged_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Clearing the whole output to black is what paints the bars around the picture.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

}  // namespace jubilora
