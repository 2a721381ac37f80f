/*
 * Sorts SDL key presses into PC keys and commands for the host by table and range lookups, keeping
 * no state. The two functions are independent and both recognise Enter, so a caller has to ask
 * HostCommandFor first, or Alt+Enter would also come out as a plain Enter.
 */
#include "hosts/sdl/sdl_keys.h"

#include <array>
#include <cstdint>
#include <utility>

namespace jubilora {
namespace {

constexpr char kTab = 9;

constexpr std::array<std::pair<SDL_Keycode, char>, 5> kControlCharacters = {{
    {SDLK_RETURN, keys::kEnter},
    {SDLK_KP_ENTER, keys::kEnter},
    {SDLK_BACKSPACE, keys::kBackspace},
    {SDLK_ESCAPE, keys::kEscape},
    {SDLK_TAB, kTab},
}};

constexpr std::array<std::pair<SDL_Keycode, std::uint8_t>, 10> kCursorKeys = {{
    {SDLK_UP, keys::kScanUp},
    {SDLK_DOWN, keys::kScanDown},
    {SDLK_LEFT, keys::kScanLeft},
    {SDLK_RIGHT, keys::kScanRight},
    {SDLK_HOME, keys::kScanHome},
    {SDLK_END, keys::kScanEnd},
    {SDLK_PAGEUP, keys::kScanPageUp},
    {SDLK_PAGEDOWN, keys::kScanPageDown},
    {SDLK_INSERT, keys::kScanInsert},
    {SDLK_DELETE, keys::kScanDelete},
}};

constexpr int kFunctionKeys = 10;

}  // namespace

std::optional<Key> PcKeyFor(const SDL_Keysym& keysym) {
  // Only the key code is compared, so held modifiers make no difference: Shift+Tab gives the same
  // key as Tab.
  for (const auto& [code, character] : kControlCharacters) {
    if (code == keysym.sym) return keys::Character(character);
  }
  for (const auto& [code, scan] : kCursorKeys) {
    if (code == keysym.sym) return keys::Extended(scan);
  }
  // The end is exclusive: F1 gives 1 and F10 gives 10, while F11 and F12 fall through to nothing
  // here.
  if (keysym.sym >= SDLK_F1 && keysym.sym < SDLK_F1 + kFunctionKeys) {
    return keys::Function(keysym.sym - SDLK_F1 + 1);
  }
  return std::nullopt;
}

std::optional<HostCommand> HostCommandFor(const SDL_Keysym& keysym) {
  // The masks cover both the left and the right key.
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  if (keysym.sym == SDLK_F11 || (alt && enter)) return HostCommand::kToggleFullscreen;
  if (keysym.sym == SDLK_F12) {
    return (keysym.mod & KMOD_SHIFT) != 0 ? HostCommand::kSwapDisketteB
                                          : HostCommand::kSwapDisketteA;
  }
  return std::nullopt;
}

}  // namespace jubilora
