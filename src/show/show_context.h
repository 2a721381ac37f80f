#pragma once

#include "machine/machine.h"
#include "pacing/pacer.h"
#include "pictures/pictures.h"
#include "show/greeting_details.h"
#include "show/scene_observer.h"
#include "show/show_state.h"

namespace jubilora {

// What the show plays with: the machine, the pictures, the pacer, the greeting's details (only
// read), its own state, and an observer when one watches.
struct ShowContext {
  ShowContext(Machine& m, Pictures& p, Pacer& r, const GreetingDetails& d)
      : machine(m), pictures(p), pacer(r), details(d) {}
  ShowContext(const ShowContext&) = delete;
  ShowContext& operator=(const ShowContext&) = delete;

  Machine& machine;
  Pictures& pictures;
  Pacer& pacer;
  const GreetingDetails& details;
  ShowState state;
  SceneObserver* observer = nullptr;
};

}  // namespace jubilora
