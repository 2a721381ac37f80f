#pragma once

#include "machine/files.h"
#include "machine/screen.h"
#include "pictures/picture_state.h"

namespace jubilora {

// What the picture code works with: its own state, the screen it draws on and the files the
// sheets come from.
struct Pictures {
  Pictures(Screen& s, SystemFiles& f) : screen(s), files(f) {}
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  PictureState state;
  Screen& screen;
  SystemFiles& files;
};

}  // namespace jubilora
