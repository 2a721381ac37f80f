#pragma once

#include "print/print_state.h"
#include "show/show_context.h"
#include "ui/field_input.h"

namespace jubilora {

// What a printout works with: the show, whose scenes it draws to be printed, the field editor
// for its menus, and its own state.
struct PrintContext {
  PrintContext(ShowContext& s, FieldEditor& f) : show(s), editor(f) {}
  PrintContext(const PrintContext&) = delete;
  PrintContext& operator=(const PrintContext&) = delete;

  ShowContext& show;
  FieldEditor& editor;
  PrintState state;
};

}  // namespace jubilora
