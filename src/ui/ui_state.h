#pragma once

namespace jubilora {

// The menus' shared state: the field editor's settings and result, and the GreetingDetails.
struct UiState {};

}  // namespace jubilora
