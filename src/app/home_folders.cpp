/*
 * Places the default folders under $HOME and shortens paths there for display; an unset or empty
 * HOME gives ".".
 */
#include "app/home_folders.h"

#include <cstdlib>

namespace jubilora {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::filesystem::path(home) : ".";
}

}  // namespace

std::filesystem::path DefaultPrintoutFolder() {
  return HomeFolder() / "jubilora-printouts";
}

std::filesystem::path DefaultGreetingFolder() {
  return HomeFolder() / "jubilora-greetings";
}

std::string ShownPath(const std::filesystem::path& path) {
  const std::filesystem::path home = HomeFolder().lexically_normal();
  const std::filesystem::path inside = path.lexically_normal().lexically_relative(home);
  // With home /home/user, /home/user/a becomes "~/a", while /home/other gives "../other" and is
  // shown in full. The comparison is by text only, so links are not followed.
  if (!home.is_absolute() || inside.empty() || *inside.begin() == "..") return path.string();
  return inside == "." ? "~" : "~/" + inside.string();
}

}  // namespace jubilora
