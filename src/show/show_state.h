#pragma once

namespace jubilora {

// The greeting show's shared state: the Tunes table and the NameBanner.
struct ShowState {};

}  // namespace jubilora
