/*
 * Draws the screen through an SDL renderer in two steps. Make builds the renderer and a streaming
 * texture of the screen's own size, or gives nothing when either fails or the renderer is
 * unwanted. Each Present uploads the pixels into that texture, has PrepareEnlarged provide a
 * larger target texture, copies the picture into it with hard pixel edges, and scales the result
 * smoothly into the letterboxed area. When no enlarged texture can be had, the small one is
 * stretched straight into the area.
 */
#include "hosts/sdl/sdl_gpu_presenter.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace jubilora {
namespace {

// Rounds the division up: for size 1000 and source 320, 1319 / 320 gives 4, so the enlarged side
// is 1280 and is then only shrunk. A size of zero still gives 1.
int WholeFactorAtLeast(int size, int source) {
  return std::max(1, (size + source - 1) / source);
}

// Whether the renderer draws with the processor: SDL's own software renderer, or OpenGL done
// by a software rasteriser. The OpenGL context is current once its renderer is made.
bool DrawsOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A renderer that cannot be identified counts as drawing with the processor, here and where
  // OpenGL gives no name below.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string == nullptr ? nullptr : get_string(kGlRenderer);
  if (name == nullptr) return true;
  const std::string_view gl_renderer(reinterpret_cast<const char*>(name));
  for (const std::string_view rasteriser : {"llvmpipe", "softpipe", "swrast", "Software"}) {
    if (gl_renderer.find(rasteriser) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SdlGpuPresenter> SdlGpuPresenter::Make(SDL_Window* window, bool hardware_only) {
  SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, 0));
  // This refusal comes before any message, as hardware_only asks for silence. The renderer is
  // destroyed on return.
  if (renderer && hardware_only && DrawsOnProcessor(renderer.get())) return nullptr;
  SdlTexturePtr picture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                                     SDL_TEXTUREACCESS_STREAMING, Screen::kWidth,
                                                     Screen::kHeight)
                                 : nullptr);
  if (!picture) {
    if (!hardware_only) {
      std::cerr << "jubilora: no way to draw in the window: " << SDL_GetError() << "\n";
    }
    return nullptr;
  }
  SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeNearest);
  return std::unique_ptr<SdlGpuPresenter>(
      new SdlGpuPresenter(std::move(renderer), std::move(picture)));
}

// The members are destroyed in reverse order, so the textures go before the renderer they belong
// to.
SdlGpuPresenter::SdlGpuPresenter(SdlRendererPtr renderer, SdlTexturePtr picture)
    : renderer_(std::move(renderer)), picture_(std::move(picture)) {}

bool SdlGpuPresenter::PrepareEnlarged(int width, int height) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return false;
  int wanted_width = Screen::kWidth * WholeFactorAtLeast(width, Screen::kWidth);
  int wanted_height = Screen::kHeight * WholeFactorAtLeast(height, Screen::kHeight);
  // A side cut to the texture limit may no longer be a whole multiple of the screen, and may be
  // smaller than the area.
  if (info.max_texture_width > 0) wanted_width = std::min(wanted_width, info.max_texture_width);
  if (info.max_texture_height > 0) {
    wanted_height = std::min(wanted_height, info.max_texture_height);
  }
  // The texture depends only on the rounded size, so small changes of the window within one factor
  // keep it.
  if (enlarged_ && wanted_width == enlarged_width_ && wanted_height == enlarged_height_) {
    return true;
  }
  // The old texture is released first, so the two never take up memory together. If making the new
  // one fails, enlarged_ stays empty and the next picture tries again.
  enlarged_.reset();
  enlarged_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_TARGET, wanted_width, wanted_height));
  if (!enlarged_) return false;
  SDL_SetTextureScaleMode(enlarged_.get(), SDL_ScaleModeLinear);
  enlarged_width_ = wanted_width;
  enlarged_height_ = wanted_height;
  return true;
}

void SdlGpuPresenter::Present(const Screen::Picture& picture, bool /*whole*/) {
  // The pitch is in bytes: RGB888 takes four for each pixel.
  SDL_UpdateTexture(picture_.get(), nullptr, picture.data(), Screen::kWidth * 4);

  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &output_width, &output_height);
  const SDL_Rect area = LetterboxFor(output_width, output_height);

  SDL_Renderer* renderer = renderer_.get();
  SDL_Texture* shown = picture_.get();
  if (PrepareEnlarged(area.w, area.h)) {
    SDL_SetRenderTarget(renderer, enlarged_.get());
    SDL_RenderCopy(renderer, picture_.get(), nullptr, nullptr);
    // Drawing must go back to the window here, or the clear and copy below would land in the
    // enlarged texture.
    SDL_SetRenderTarget(renderer, nullptr);
    shown = enlarged_.get();
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Clears the whole output, which also blackens the bars around the letterboxed area.
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, shown, nullptr, &area);
  SDL_RenderPresent(renderer);
}

}  // namespace jubilora
