#pragma once

namespace jubilora {

// The pictures' shared state: the PictureBuffer, the sprite tables and the clip state.
struct PictureState {};

}  // namespace jubilora
