#include "adapters/desktop_opener.h"

#include <glib.h>

#include <string>

namespace jubilora {

bool OpenOnDesktop(const std::filesystem::path& path) {
  // Made absolute, a name can never be taken for one of the opener's options.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  std::string opener = "xdg-open";
  std::string target = absolute.string();
  char* argv[] = {opener.data(), target.data(), nullptr};
  GError* failure = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD the opener is left to run on its own and leaves no zombie.
  const gboolean started =
      g_spawn_async(nullptr, argv, nullptr,
                    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL |
                                             G_SPAWN_STDOUT_TO_DEV_NULL),
                    nullptr, nullptr, nullptr, &failure);
  if (failure != nullptr) g_error_free(failure);
  return started != FALSE;
}

}  // namespace jubilora
