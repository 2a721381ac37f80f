/*
 * Joins the machine's services to the host and runs the program's end. Time and input pass through
 * the host, which advances the clock and fills the key buffer that the key methods then empty.
 * Shutdown closes everything in a fixed order, and EndProgram leaves by throwing ProgramEnd.
 */
#include "machine/machine.h"

#include <iostream>

#include "machine/device_error.h"

namespace jubilora {

Machine::Machine(Host& host, MachineOptions options)
    : host_(host),
      loop_unit_(options.loop_unit),
      measuring_loop_time_(options.measuring_loop_time),
      clock_(options.time_of_day_start),
      drives_(host.Folders()),
      printer_(std::move(options.printer)),
      files_(drives_, printer_),
      system_files_(drives_),
      music_(*this),
      greeting_page_(std::move(options.greeting_page)),
      void_greeting_page_(std::move(options.void_greeting_page)),
      start_mode_(screen_.Mode()) {
  // Attaching waits until every member is built, but the host's Folders is already called before
  // this.
  host_.Attach(*this);
}

Machine::~Machine() = default;

void Machine::BeginGreetingDisk(char drive) {
  if (!void_greeting_page_) return;
  // A drive that is not ready is reported ahead of a write-protected one.
  const std::filesystem::path folder = drives_.ReadyFolder(drive);
  if (drives_.WriteProtected(drive)) throw DeviceError(kPermissionDenied);
  void_greeting_page_(folder);
}

Key Machine::PollKey() {
  host_.PollInput();
  return keys_.Pop();
}

Key Machine::WaitKey() {
  host_.PollInput();
  while (keys_.Empty()) host_.WaitForKey(std::nullopt);
  return keys_.Pop();
}

Key Machine::WaitKeyUntil(Microseconds deadline) {
  host_.PollInput();
  // With a key waiting or the deadline passed, this does not wait; the result may be no key.
  if (keys_.Empty() && clock_.Now() < deadline) host_.WaitForKey(deadline);
  return keys_.Pop();
}

void Machine::Spend(Microseconds duration) {
  if (duration > Microseconds::zero()) host_.RunUntil(clock_.Now() + duration);
}

void Machine::SpendLoopUnits(std::int64_t units) {
  if (units > 0) Spend(units * loop_unit_);
}

void Machine::RunMeasuringLoop(int iterations) {
  // Moves the clock directly, without the host's RunUntil that Spend uses.
  clock_.Skip(measuring_loop_time_ * iterations / kMeasuringIterations);
}

void Machine::Shutdown() {
  if (shut_down_) return;
  // Set before the work, so a second call does nothing.
  shut_down_ = true;
  // A printout still under way when the program ends is not complete.
  printer_.StopPrintout("the program ended");
  try {
    // Errors are only printed from here on, so that the remaining steps still run.
    files_.CloseAll();
  } catch (const DeviceError& error) {
    std::cerr << "jubilora: closing files: " << StandardErrorMessage(error.number()) << "\n";
  }
  system_files_.CloseAll();
  try {
    printer_.EndPrintout();
  } catch (const DeviceError& error) {
    std::cerr << "jubilora: printer: " << StandardErrorMessage(error.number()) << "\n";
  }
  // The host sees the last picture before the screen mode goes back to what it was.
  host_.Shutdown();
  screen_.SetScreenMode(start_mode_);
}

void Machine::EndProgram() {
  Shutdown();
  // ProgramEnd is not a DeviceError, so an armed error trap lets it through.
  throw ProgramEnd{0};
}

}  // namespace jubilora
