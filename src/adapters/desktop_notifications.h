#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace jubilora {

// A notice on the desktop, with at most one action that opens a file or folder.
struct DesktopNotice {
  std::string summary;
  std::string body;
  std::string action_label;  // none when empty
  std::filesystem::path to_open;
};

// The desktop's notifications: the freedesktop notification service on the session bus. The
// bus is served by a thread of its own, so a notice never holds up the caller, and a desktop
// without the service simply shows nothing. An action the user picks opens its file or folder
// with the desktop's opener.
class DesktopNotifications {
 public:
  // None when there is no session bus to reach.
  static std::unique_ptr<DesktopNotifications> Connect();

  virtual ~DesktopNotifications() = default;

  // Safe from any thread; the notices go out in the order they are given.
  virtual void Show(DesktopNotice notice) = 0;
};

}  // namespace jubilora
