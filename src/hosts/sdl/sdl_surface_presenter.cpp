#include "hosts/sdl/sdl_surface_presenter.h"

namespace jubilora {
namespace {

// Whether the window keeps its pixels as 0xRRGGBB in 32 bits, as the picture does.
bool HoldsPictureColours(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0x00FF00 &&
         format.Bmask == 0x0000FF;
}

SDL_Rect ToSdl(const PixelRect& rect) {
  return SDL_Rect{rect.x, rect.y, rect.w, rect.h};
}

}  // namespace

SdlSurfacePresenter::SdlSurfacePresenter(SDL_Window* window) : window_(window) {
  // Otherwise SDL would make the window's pixels an OpenGL texture where it can, the very cost
  // this way of drawing avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void SdlSurfacePresenter::Present(const Screen::Picture& picture, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // A window of another size has new pixels, all of them to be drawn.
  if (surface != surface_ || surface->w != width_ || surface->h != height_ || !grid_) {
    whole = true;
  }
  if (whole) {
    const SDL_Rect area = LetterboxFor(surface->w, surface->h);
    grid_.emplace(PixelRect{area.x, area.y, area.w, area.h});
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!Draw(surface, picture, {PixelRect{0, 0, Screen::kWidth, Screen::kHeight}})) {
      surface_ = nullptr;  // all of it again next time
      return;
    }
    SDL_UpdateWindowSurface(window_);
  } else {
    const std::vector<PixelRect> parts = ChangedParts(*shown_, picture);
    if (parts.empty()) return;
    if (!Draw(surface, picture, parts)) return;
    std::vector<SDL_Rect> window_parts;
    for (const PixelRect& part : parts) window_parts.push_back(ToSdl(grid_->WindowPart(part)));
    SDL_UpdateWindowSurfaceRects(window_, window_parts.data(),
                                 static_cast<int>(window_parts.size()));
  }
  *shown_ = picture;
}

bool SdlSurfacePresenter::Draw(SDL_Surface* surface, const Screen::Picture& picture,
                               const std::vector<PixelRect>& parts) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const SDL_PixelFormat& format = *surface->format;
  if (HoldsPictureColours(format)) {
    for (const PixelRect& part : parts) {
      grid_->Draw(picture, part, static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                  format.Amask);
    }
  } else {
    // Drawn as 0xRRGGBB first, then turned into the window's own form.
    const int pitch = surface->w * 4;
    converted_.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    auto* converted = reinterpret_cast<std::uint8_t*>(converted_.data());
    for (const PixelRect& part : parts) {
      grid_->Draw(picture, part, converted, pitch, 0);
      const PixelRect window = grid_->WindowPart(part);
      SDL_ConvertPixels(window.w, window.h, SDL_PIXELFORMAT_RGB888,
                        converted + window.y * pitch + window.x * 4, pitch, format.format,
                        static_cast<std::uint8_t*>(surface->pixels) + window.y * surface->pitch +
                            window.x * format.BytesPerPixel,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace jubilora
