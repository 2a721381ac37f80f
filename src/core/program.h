#pragma once

#include "core/core_state.h"
#include "pictures/picture_state.h"
#include "platform/machine.h"
#include "print/print_state.h"
#include "show/show_state.h"
#include "ui/ui_state.h"

namespace jubilora {

// The program's shared state, grouped by subsystem, and the machine it runs on. Every
// procedure of the program receives it by reference; a test builds a fresh one on a headless
// machine.
struct Program {
  explicit Program(Machine& m) : machine(m) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  CoreState core;
  PictureState pictures;
  ShowState show;
  UiState ui;
  PrintState print;
};

}  // namespace jubilora
