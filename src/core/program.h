#pragma once

#include "core/core_state.h"
#include "machine/machine.h"
#include "pacing/pacer.h"
#include "pictures/pictures.h"
#include "print/print_context.h"
#include "show/greeting_details.h"
#include "show/show_context.h"
#include "ui/field_input.h"

namespace jubilora {

// The program assembled once on its machine: each part gets only the parts below it. A test
// builds a fresh one on a headless machine.
struct Program {
  explicit Program(Machine& m) : machine(m) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  CoreState core;
  GreetingDetails details;
  Pictures pictures{machine.screen(), machine.system_files()};
  Pacer pacer{machine};
  ShowContext show{machine, pictures, pacer, details};
  FieldEditor fields{machine};
  PrintContext print{show, fields};
};

}  // namespace jubilora
