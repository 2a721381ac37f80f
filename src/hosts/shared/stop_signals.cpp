#include "hosts/shared/stop_signals.h"

#include <csignal>

#include "machine/device_error.h"

namespace jubilora {
namespace {

volatile std::sig_atomic_t stop_signal = 0;

extern "C" void NoteStopSignal(int signal) {
  if (stop_signal == 0) stop_signal = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted file operations go on; the next one of the same signal is no longer caught.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    // A signal ignored on purpose (nohup, a background job) stays ignored.
    if (before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

int StopSignalCaught() {
  return stop_signal;
}

void EndIfStopSignalCaught() {
  if (const int signal = stop_signal; signal != 0) throw ProgramEnd{128 + signal};
}

}  // namespace jubilora
