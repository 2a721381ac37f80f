#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jubilora {

class Host;

// What the machine tells its user beside the program's own screens: lines for the terminal and
// a short status the window shows in its title for a while.
struct Announcement {
  std::vector<std::string> lines;
  std::string status;
  // Something went wrong: the lines go to standard error instead of standard output.
  bool trouble = false;
  // A file the user may want to open now (a printout's document) and the headline that offers
  // it; none when empty.
  std::string headline;
  std::filesystem::path to_open;
};

void Announce(Host& host, const Announcement& announcement);

}  // namespace jubilora
