/*
 * Delivers an announcement to the terminal first and then to the host.
 */
#include "machine/announcement.h"

#include <iostream>

#include "machine/host.h"

namespace jubilora {

void Announce(Host& host, const Announcement& announcement) {
  std::ostream& terminal = announcement.trouble ? std::cerr : std::cout;
  for (const std::string& line : announcement.lines) terminal << "jubilora: " << line << "\n";
  // std::cout may hold text back; flushing puts it out before ShowStatus runs.
  terminal.flush();
  if (!announcement.status.empty()) host.ShowStatus(announcement.status);
}

}  // namespace jubilora
