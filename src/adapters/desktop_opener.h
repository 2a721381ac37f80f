#pragma once

#include <filesystem>

namespace jubilora {

// Opens a file or folder the way the desktop opens it (xdg-open), without waiting for it. The
// path goes to the opener as one argument, never through a shell. False when the opener
// cannot be started.
bool OpenOnDesktop(const std::filesystem::path& path);

}  // namespace jubilora
