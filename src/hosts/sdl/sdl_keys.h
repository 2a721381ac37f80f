#pragma once

#include <SDL.h>

#include <optional>

#include "machine/keyboard.h"

namespace jubilora {

// What a key press means to the host itself rather than to the program.
enum class HostCommand { kToggleFullscreen, kSwapDisketteA, kSwapDisketteB };

// The PC key for a key press that has no character of its own (Enter, Backspace, Escape, Tab,
// function and cursor keys); nothing for keys that come as text or mean nothing to the PC.
std::optional<Key> PcKeyFor(const SDL_Keysym& keysym);

// The host command a key press asks for, if any.
std::optional<HostCommand> HostCommandFor(const SDL_Keysym& keysym);

}  // namespace jubilora
