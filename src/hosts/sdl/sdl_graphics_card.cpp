/*
 * Guesses from cheap signs whether a graphics card could draw the window. The checks run from the
 * video driver's name, through environment variables that force software OpenGL, to the X server's
 * extensions, and the first firm answer wins. Where none of them settles it, the answer is yes.
 */
#include "hosts/sdl/sdl_graphics_card.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <string_view>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#endif

namespace jubilora {
namespace {

bool SoftwareOpenGlWanted() {
  const char* always_software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Set but empty, or exactly "0", does not count as a wish for software; other values do.
  if (always_software != nullptr && *always_software != '\0' &&
      std::string_view(always_software) != "0") {
    return true;
  }
  const char* driver = std::getenv("GALLIUM_DRIVER");
  if (driver == nullptr) return false;
  for (const std::string_view software : {"llvmpipe", "softpipe", "swr"}) {
    // Compares the text, not the pointers, and only a full match counts.
    if (software == driver) return true;
  }
  return false;
}

#ifdef SDL_VIDEO_DRIVER_X11
// OpenGL on a graphics card reaches it past the X server, by one of these; without them the X
// server offers only software rendering.
bool XServerRendersDirectly(Display* display) {
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, extension, &opcode, &event, &error) != 0) return true;
  }
  return false;
}
#endif

}  // namespace

bool MayHaveGraphicsCard(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) == "dummy" ||
      std::string_view(driver) == "offscreen") {
    return false;
  }
  if (SoftwareOpenGlWanted()) return false;
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of info, so it must be filled in before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return XServerRendersDirectly(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return true;
}

}  // namespace jubilora
