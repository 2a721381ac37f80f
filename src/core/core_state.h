#pragma once

namespace jubilora {

enum class RunMode { FullMode, GreetingDiskMode };

// The program's own state above its parts: how it runs and the choice taken in the main menu.
struct CoreState {
  jubilora::RunMode RunMode = RunMode::FullMode;
  int MenuChoice = 0;
};

}  // namespace jubilora
