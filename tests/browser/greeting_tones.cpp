// Prints the tones the greeting of a greeting disk schedules, one a line: start and end in
// microseconds of virtual time, and the pitch in hertz. The browser test compares the page's.
#include <iostream>

#include "core/main_cycle.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/program_end.h"

int main(int argc, char** argv) {
  using namespace jubilora;
  if (argc != 2) {
    std::cerr << "usage: greeting_tones GREETING_DISK_FOLDER\n";
    return kExitBadCommandLine;
  }
  HeadlessHost host;
  Machine machine(host, {});
  machine.drives().Map('A', {.diskettes = {argv[1]}});
  Program program(machine);
  const int status = RunToExitStatus(machine, [&] { RunProgram(program); });
  for (const Tone& tone : host.Tones()) {
    std::cout << tone.start.count() << ' ' << tone.end.count() << ' ' << tone.frequency_hz << '\n';
  }
  return status;
}
