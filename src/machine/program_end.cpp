#include "machine/program_end.h"

#include <iostream>

#include "machine/device_error.h"

namespace jubilora {
namespace {

// How long the message of an error that ended the program stays on the screen.
constexpr Microseconds kFatalMessageTime = 3 * kMicrosecondsPerSecond;

void ShowUnhandledError(Machine& machine, const DeviceError& error) {
  const std::string_view message = StandardErrorMessage(error.number());
  std::cerr << "jubilora: " << message << " (error " << error.number() << ")\n";
  try {
    Screen& screen = machine.screen();
    if (screen.CursorColumn() != 1) screen.PrintText("", true);
    screen.PrintText(message, true);
    machine.Spend(kFatalMessageTime);
  } catch (const DeviceError&) {
    // The message is on standard error already.
  }
}

}  // namespace

int RunToExitStatus(Machine& machine, const std::function<void()>& program) {
  try {
    program();
    machine.Shutdown();
    return kExitNormal;
  } catch (const ProgramEnd& end) {
    machine.Shutdown();
    return end.exit_status;
  } catch (const DeviceError& error) {
    try {
      ShowUnhandledError(machine, error);
    } catch (const ProgramEnd&) {
      // The window was closed while the message was shown.
    }
    machine.Shutdown();
    return kExitError;
  }
}

}  // namespace jubilora
